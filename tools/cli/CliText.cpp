/*
 * Lays out text for the command line, as padded tables and CSV cells.
 */
#include "CliText.h"

QByteArray AlignedTable(const QList<QStringList> &rows) {
  QList<qsizetype> widths;
  for (const QStringList &row : rows)
    for (qsizetype c = 0; c < row.size(); ++c) {
      // Rows may differ in length, so a column is added when first met.
      if (widths.size() <= c)
        widths << 0;
      widths[c] = qMax(widths[c], row[c].size());
    }
  QByteArray out;
  for (const QStringList &row : rows) {
    QString line;
    for (qsizetype c = 0; c < row.size(); ++c)
      line += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
    // An empty last cell would leave the padding before it at the line's end.
    while (line.endsWith(u' '))
      line.chop(1);
    out += line.toUtf8() + '\n';
  }
  return out;
}

QString CsvCell(const QString &text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
      text.trimmed() == text)
    return text;
  return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
