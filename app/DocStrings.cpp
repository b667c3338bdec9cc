/*
 * Gives names to numbered parts of string 128, looked up anew on each call; part 2 has no function
 * here, so the numbers jump from 1 to 3.
 */
#include "app/DocStrings.h"

#include "resources/Strings.h"

namespace {
constexpr int kDocStrings = 128;
}

QString DocStrings::WindowTitle() { return StrPart(kDocStrings, 0); }
QString DocStrings::UntitledName() { return StrPart(kDocStrings, 1); }
QString DocStrings::FileFilter() { return StrPart(kDocStrings, 3); }
QString DocStrings::Extension() { return StrPart(kDocStrings, 4); }
QString DocStrings::FileTypeId() { return StrPart(kDocStrings, 5); }
QString DocStrings::FileTypeName() { return StrPart(kDocStrings, 6); }
