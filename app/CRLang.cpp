#include "app/CRLang.h"

#include "print/PrintModuleApi.h"

#include <QDir>

namespace {

using LangFn = const char *(*)();
using CharSetFn = unsigned char (*)();
using StringsFn = const char *(*)();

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
  const QString suffix = LibraryPattern().mid(1);
  const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Readable, QDir::Unsorted);
  for (const QString &name : files) {
    if (!name.endsWith(suffix, Qt::CaseInsensitive))
      continue;
    // The print module shares the folder but is no language; loading it here
    // would map Qt Print Support at every start.
    if (name.compare(PrintModuleFileName(), Qt::CaseInsensitive) == 0)
      continue;
    if (m_table.size() >= kCapacity)
      break;
    const QString path = QDir(folder).filePath(name);
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load())
      continue;
    if (auto getLang = reinterpret_cast<LangFn>(library->resolve("GetTcx4611Lang"))) {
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
  // would show a mix nobody chose; it is not taken into use.
  auto getStrings = reinterpret_cast<StringsFn>(library->resolve("GetTcx4611Strings"));
  const char *strings = getStrings ? getStrings() : nullptr;
  // The shipped English library holds the built-in text: its table is shared,
  // not parsed a second time.
  if (strings && IsEnglishSource(QByteArrayView(strings))) {
    m_strings = EnglishStrings();
  } else if (!strings || !m_strings.Parse(QByteArray(strings))) {
    library->unload();
    return false;
  }
  auto getCharSet = reinterpret_cast<CharSetFn>(library->resolve("GetCharSet"));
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
