#include "document/CCnfDoc.h"

#include "document/CSettings.h"
#include "document/ImageMap.h"

namespace {
CCnfDoc *g_appDoc = nullptr;
}

CCnfDoc *AppDoc() { return g_appDoc; }
void SetAppDoc(CCnfDoc *doc) { g_appDoc = doc; }

CCnfDoc::CCnfDoc(QObject *parent) : QObject(parent) {
  m_retryCount = CSettings::Int(ESetting::RetryCount);
  m_retryPause = CSettings::Int(ESetting::RetryPause);
  for (auto &entry : m_image)
    entry = QStringLiteral("0000");
}

// An address out of range gives an empty string, which Value reports as 0 with `ok` false.
QString CCnfDoc::Entry(int address) const {
  return address >= 0 && address < kEntryCount ? m_image[address] : QString();
}

void CCnfDoc::SetEntry(int address, const QString &text) {
  if (address < 0 || address >= kEntryCount || m_image[address] == text)
    return;
  m_image[address] = text;
  emit EntryChanged(address);
}

quint16 CCnfDoc::ScanHex(const QString &text, bool *ok, int maxDigits) {
  // Like scanning with "%04X": leading blanks skipped, then up to four hex
  // digits; whatever follows them is ignored.
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace())
    ++i;
  quint32 value = 0;
  int digits = 0;
  for (; i < text.size() && digits < maxDigits; ++i, ++digits) {
    const char16_t c = text[i].unicode();
    int d = 0;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    else if (c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else
      break;
    // "1aG" gives 1 * 16 + 10 = 26 and stops at the G, with `ok` true.
    value = value * 16 + quint32(d);
  }
  if (ok)
    *ok = digits > 0;
  return quint16(value);
}

QString CCnfDoc::FormatWord(quint16 value) {
  return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

quint16 CCnfDoc::Value(int address, bool *ok) const { return ScanHex(Entry(address), ok); }

void CCnfDoc::SetValue(int address, quint16 value) { SetEntry(address, FormatWord(value)); }

void CCnfDoc::SetModified(bool modified) {
  if (m_modified == modified)
    return;
  m_modified = modified;
  emit ModifiedChanged(modified);
}

std::array<quint16, CCnfDoc::kEntryCount> CCnfDoc::DefaultImage() { return ::DefaultImage(); }

void CCnfDoc::NewImage() {
  const auto image = DefaultImage();
  for (int a = 0; a < kEntryCount; ++a)
    SetValue(a, image[a]);
  m_pathName.clear();
  // The flag is cleared before ImageReplaced, so its receivers already see an unmodified document
  // without a path.
  SetModified(false);
  emit ImageReplaced();
}
