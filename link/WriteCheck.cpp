#include "link/WriteCheck.h"

#include "document/CCnfDoc.h"
#include "link/LinkStringIds.h"
#include "resources/Strings.h"
#include "rules/PageNames.h"

namespace {

void CopyImage(const CCnfDoc &from, CCnfDoc &to) {
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    to.SetEntry(a, from.Entry(a));
}

// The fields whose text differs between the two documents, in page terms,
// with the names that tell rows of one name apart ("Opened 2").
QStringList FieldDifferences(const CCnfDoc &sent, const CCnfDoc &held) {
  QStringList lines;
  for (const SNamedField &field : NamedFields()) {
    const QString before = NamedFieldText(sent, field);
    const QString after = NamedFieldText(held, field);
    if (before == after)
      continue;
    const SShownNames names = ShownNames(field);
    lines.append(Str(IDS_MISMATCH_FIELD).arg(names.page, names.row, names.field, before, after));
  }
  return lines;
}

} // namespace

QStringList WriteMismatchLines(const CCnfDoc &doc, const QList<SWordDifference> &differences) {
  // The words as they went out, so the bit change itself is no difference.
  CCnfDoc sent;
  CopyImage(doc, sent);
  for (int a = kTransferFirst; a <= kTransferLast; ++a)
    sent.SetValue(a, WordToSend(a, doc.Value(a)));
  QStringList lines;
  CCnfDoc held;
  for (const SWordDifference &d : differences) {
    // One word at a time, so each field is told with the word it lives in
    // and a word no page shows is still named by its address.
    CopyImage(sent, held);
    held.SetValue(d.address, d.readBack);
    const QStringList fields = FieldDifferences(sent, held);
    if (fields.isEmpty())
      lines.append(Str(IDS_MISMATCH_WORD)
                       .arg(d.address)
                       .arg(CCnfDoc::FormatWord(d.sent), CCnfDoc::FormatWord(d.readBack)));
    lines += fields;
  }
  return lines;
}

QString WriteMismatchText(const CCnfDoc &sent, const QList<SWordDifference> &differences) {
  const QStringList lines = WriteMismatchLines(sent, differences);
  QStringList shown = lines.mid(0, kMismatchLinesShown);
  if (lines.size() > kMismatchLinesShown)
    shown.append(Str(IDS_MISMATCH_MORE).arg(lines.size() - kMismatchLinesShown));
  return Str(IDS_MISMATCH) + QStringLiteral("\n\n") + shown.join(QLatin1Char('\n'));
}
