#include "app/CRLang.h"

#include "print/PrintModuleApi.h"
#include "resources/TranslationCheck.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace {

using LangFn = const char *(*)();
using CharSetFn = unsigned char (*)();
using StringsFn = const char *(*)();

// The build names a language library after its language, in small letters
// ("english.so"); any other file beside the program (the print module, a
// library of the system's, a backup copy) is not even opened, since opening
// a library runs its code.
bool IsLanguageLibraryName(const QString &name) {
  const QString suffix = CRLang::LibraryPattern().mid(1);
  if (!name.endsWith(suffix) || name.size() == suffix.size())
    return false;
  const QStringView stem = QStringView(name).chopped(suffix.size());
  return std::all_of(stem.begin(), stem.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

// A link that leads out of the program folder brings in a file nobody put
// there for this program.
bool StaysInFolder(const QString &path, const QString &canonicalFolder) {
  const QString target = QFileInfo(path).canonicalFilePath();
  return !target.isEmpty() && QFileInfo(target).absolutePath() == canonicalFolder;
}

// The address of `entry` when the library itself exports it as a function. A
// data symbol of that name would be jumped into, and dlsym also finds a name
// in the libraries this one pulls in.
template <typename Fn> Fn FunctionEntry(QLibrary &library, const char *entry) {
  QFunctionPointer address = library.resolve(entry);
  if (!address)
    return nullptr;
#if defined(__GLIBC__)
  Dl_info info{};
  void *entrySymbol = nullptr;
  if (dladdr1(reinterpret_cast<void *>(address), &info, &entrySymbol, RTLD_DL_SYMENT) == 0 ||
      !entrySymbol || !info.dli_fname)
    return nullptr;
  const auto *symbol = static_cast<const ElfW(Sym) *>(entrySymbol);
  const int kind = ELF64_ST_TYPE(symbol->st_info);
  if (kind != STT_FUNC && kind != STT_GNU_IFUNC)
    return nullptr;
  if (QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath() !=
      QFileInfo(library.fileName()).canonicalFilePath())
    return nullptr;
#endif
  return reinterpret_cast<Fn>(address);
}

} // namespace

CRLang::~CRLang() { Release(); }

QString CRLang::LibraryPattern() {
#if defined(Q_OS_WIN)
  return QStringLiteral("*.dll");
#elif defined(Q_OS_MACOS)
  return QStringLiteral("*.dylib");
#else
  return QStringLiteral("*.so");
#endif
}

bool CRLang::ScanAndLoad(const QString &folder, const QString &language) {
  Release();
  m_chosenLanguage = language;
  int chosen = -1;
  // Directory order, as the file system gives it; when two libraries name the
  // chosen language the later one wins.
  // The suffix is compared here: a name filter would build and compile a
  // regular expression at every start.
  const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
  const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Readable, QDir::Unsorted);
  for (const QString &name : files) {
    // The print module shares the folder but is no language; loading it here
    // would map Qt Print Support at every start.
    if (!IsLanguageLibraryName(name) ||
        name.compare(PrintModuleFileName(), Qt::CaseInsensitive) == 0)
      continue;
    if (!StaysInFolder(QDir(folder).filePath(name), canonicalFolder))
      continue;
    if (m_table.size() >= kCapacity)
      break;
    const QString path = QDir(folder).filePath(name);
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load())
      continue;
    if (auto getLang = FunctionEntry<LangFn>(*library, "GetTcx4611Lang")) {
      const char *text = getLang();
      const QString found = text ? QString::fromUtf8(text) : QString();
      if (found == language) {
        chosen = int(m_table.size());
        // Kept loaded rather than loaded a second time below; a later library
        // of the same language takes its place.
        if (m_library)
          m_library->unload();
        m_library = std::move(library);
      }
      m_table.append({path, found});
    }
    if (library)
      library->unload();
  }
  std::unique_ptr<QLibrary> library = std::move(m_library);
  if (chosen < 0 || !library)
    return false;
  // Texts: a library without its own table, or with one that does not parse,
  // would show a mix nobody chose; it is not taken into use. Nor is one that
  // breaks what the build checks of every translation: a lost %-format, a
  // month list of another length, two labels of one cell alike would store
  // wrong words. Its texts are then not used at all.
  auto getStrings = FunctionEntry<StringsFn>(*library, "GetTcx4611Strings");
  const char *strings = getStrings ? getStrings() : nullptr;
  // The shipped English library holds the built-in text: its table is shared,
  // not parsed a second time.
  if (strings && IsEnglishSource(QByteArrayView(strings))) {
    m_strings = EnglishStrings();
  } else if (!strings || !m_strings.Parse(QByteArray(strings)) ||
             !CheckTranslation(EnglishStrings(), m_strings, ETranslationScope::Partial)
                  .errors.isEmpty()) {
    m_strings = CStringTable();
    library->unload();
    return false;
  }
  auto getCharSet = FunctionEntry<CharSetFn>(*library, "GetCharSet");
  m_charSet = getCharSet ? getCharSet() : 0;
  m_library = std::move(library);
  m_inUseIndex = chosen;
  SetLanguageStrings(&m_strings);
  return true;
}

void CRLang::Release() {
  if (LanguageStrings() == &m_strings)
    SetLanguageStrings(nullptr);
  m_strings = CStringTable();
  if (m_library)
    m_library->unload();
  m_library.reset();
  m_table.clear();
  m_inUseIndex = -1;
  m_charSet = 0;
}
