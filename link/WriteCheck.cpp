#include "link/WriteCheck.h"

#include "document/CCnfDoc.h"
#include "link/LinkStringIds.h"
#include "resources/Strings.h"

QStringList WriteMismatchLines(const CCnfDoc &sent, const QList<SWordDifference> &differences) {
  Q_UNUSED(sent);
  QStringList lines;
  for (const SWordDifference &d : differences)
    lines.append(Str(IDS_MISMATCH_WORD)
                     .arg(d.address)
                     .arg(CCnfDoc::FormatWord(d.sent), CCnfDoc::FormatWord(d.readBack)));
  return lines;
}

QString WriteMismatchText(const CCnfDoc &sent, const QList<SWordDifference> &differences) {
  const QStringList lines = WriteMismatchLines(sent, differences);
  QStringList shown = lines.mid(0, kMismatchLinesShown);
  if (lines.size() > kMismatchLinesShown)
    shown.append(Str(IDS_MISMATCH_MORE).arg(lines.size() - kMismatchLinesShown));
  return Str(IDS_MISMATCH) + QStringLiteral("\n\n") + shown.join(QLatin1Char('\n'));
}
