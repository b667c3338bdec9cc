#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Columns padded to their widest cell; the last one is not padded.
QByteArray AlignedTable(const QList<QStringList> &rows);

// One CSV cell, quoted only when it must be.
QString CsvCell(const QString &text);
