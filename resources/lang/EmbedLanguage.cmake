# Writes the C++ source of a language library: SRC is the language's string
# table, DST the source to write. Run with cmake -P.
file(READ ${SRC} text)
if(NOT text MATCHES "(^|\n)@language\t([^\r\n]+)")
  message(FATAL_ERROR "${SRC}: no \"@language<TAB>name\" line")
endif()
set(language "${CMAKE_MATCH_2}")
set(charset 0)
if(text MATCHES "(^|\n)@charset\t([0-9]+)")
  set(charset ${CMAKE_MATCH_2})
endif()
if(charset GREATER 255)
  message(FATAL_ERROR "${SRC}: @charset must be 0 to 255")
endif()

# Byte arrays rather than string literals: no escaping, any UTF-8 passes.
function(to_bytes out hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(([^,]*,){16})" "\\1\n  " bytes "${bytes}")
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

file(READ ${SRC} text_hex HEX)
string(HEX "${language}" name_hex)
to_bytes(text_bytes "${text_hex}")
to_bytes(name_bytes "${name_hex}")
get_filename_component(file_name ${SRC} NAME)

file(WRITE ${DST}.tmp "// Generated from ${file_name} by EmbedLanguage.cmake; edit the text file instead.
#if defined(_WIN32)
#define TCX_LANG_EXPORT extern \"C\" __declspec(dllexport)
#else
#define TCX_LANG_EXPORT extern \"C\" __attribute__((visibility(\"default\")))
#endif

namespace {
const char kName[] = {
  ${name_bytes}'\\0'};
const char kText[] = {
  ${text_bytes}'\\0'};
} // namespace

// The language's name as the Language dialog shows it and the setting stores it.
TCX_LANG_EXPORT const char *GetTcx4611Lang() { return kName; }
// Character set code of the fonts the editor makes itself (the title banner).
TCX_LANG_EXPORT unsigned char GetCharSet() { return ${charset}; }
// The whole string table, UTF-8, zero-terminated.
TCX_LANG_EXPORT const char *GetTcx4611Strings() { return kText; }
")
file(COPY_FILE ${DST}.tmp ${DST} ONLY_IF_DIFFERENT)
file(REMOVE ${DST}.tmp)
