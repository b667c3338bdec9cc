#pragma once

#include "link/Protocol.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>

// What went over the line during the last operation, for support: every
// request and every byte that came back, with the time since the link opened
// and what the receiver made of it (docs/protocol.md, "Trace").
class CTrace {
public:
  enum class EDir { Sent, Received, Note };
  struct SEntry {
    qint64 us = 0;
    EDir dir = EDir::Note;
    QByteArray bytes;
    QString text;
  };
  // The most entries kept; older ones give way and are counted.
  static constexpr int kMaxEntries = 20000;

  // A new operation: forget the last one and count time from now.
  void Start(const QString &header);
  bool IsEmpty() const { return m_entries.isEmpty(); }
  qint64 NowUs() const;
  void Add(EDir dir, QByteArrayView bytes, const QString &text);
  void Note(const QString &text) { Add(EDir::Note, {}, text); }
  QString Text() const;

  // One line of the format, also used by the simulator's -v.
  static QString Line(qint64 us, EDir dir, QByteArrayView bytes, const QString &text);
  // A frame as the trace names it: "BlockRead v2 seq 9 | 0A 40".
  static QString Describe(const Protocol::SFrame &frame);

private:
  QElapsedTimer m_clock;
  QString m_header;
  QList<SEntry> m_entries;
  qint64 m_dropped = 0;
};
