/*
 * Keeps a bounded log of line traffic in memory and turns it into text. Start empties the log and
 * restarts the clock, Add stamps each entry with the time since then, and Text writes a commented
 * head followed by one Line per entry. Line and Describe use no state of the object, so they can
 * be called without a trace.
 */
#include "link/CTrace.h"

using namespace Protocol;

namespace {

const char *OpName(EOp op) {
  switch (op) {
  case EOp::Nak: return "Nak";
  case EOp::Read: return "Read";
  case EOp::Write: return "Write";
  case EOp::Status: return "Status";
  case EOp::SetClock: return "SetClock";
  case EOp::Hello: return "Hello";
  case EOp::Header: return "Header";
  case EOp::CommandString: return "CommandString";
  case EOp::Busy: return "Busy";
  case EOp::ReadReply: return "ReadReply";
  case EOp::WriteReply: return "WriteReply";
  case EOp::StatusReply: return "StatusReply";
  case EOp::SetClockReply: return "SetClockReply";
  case EOp::HelloReply: return "HelloReply";
  case EOp::HeaderReply: return "HeaderReply";
  case EOp::CommandStringReply: return "CommandStringReply";
  case EOp::BlockRead: return "BlockRead";
  case EOp::BlockReadReply: return "BlockReadReply";
  case EOp::BlockWrite: return "BlockWrite";
  case EOp::BlockWriteReply: return "BlockWriteReply";
  }
  // Reached only by a value that is none of the enumerators above, such as one cast from a raw
  // byte.
  return "?";
}

} // namespace

void CTrace::Start(const QString &header) {
  m_entries.clear();
  m_dropped = 0;
  m_header = header;
  m_clock.start();
}

// Whole microseconds, rounded down; 0 as long as the clock has not been started.
qint64 CTrace::NowUs() const { return m_clock.isValid() ? m_clock.nsecsElapsed() / 1000 : 0; }

void CTrace::Add(EDir dir, QByteArrayView bytes, const QString &text) {
  // An entry may come before any Start; it then starts the clock itself and gets a time close to
  // 0.
  if (!m_clock.isValid())
    m_clock.start();
  // At 20000 entries the oldest goes for each new one, so the end of a long operation is what
  // survives. The count lets Text say how many are gone.
  if (m_entries.size() >= kMaxEntries) {
    m_entries.removeFirst();
    ++m_dropped;
  }
  // The entry holds its own copy of the bytes, as a view does not keep the caller's buffer alive.
  m_entries.append({.us = NowUs(), .dir = dir, .bytes = bytes.toByteArray(), .text = text});
}

QString CTrace::Line(qint64 us, EDir dir, QByteArrayView bytes, const QString &text) {
  const char *arrow = dir == EDir::Sent ? "->" : dir == EDir::Received ? "<-" : "--";
  // The time is right-aligned in ten characters, so the arrows stay in one column up to ten
  // digits.
  QString line = QStringLiteral("%1 %2").arg(us, 10).arg(QLatin1StringView(arrow));
  if (!bytes.isEmpty())
    line += u' ' + QString::fromLatin1(bytes.toByteArray().toHex(' ').toUpper());
  if (!text.isEmpty())
    line += QStringLiteral(" | ") + text;
  return line;
}

QString CTrace::Describe(const SFrame &frame) {
  QString text = QStringLiteral("%1 v%2 seq %3")
                     .arg(QLatin1StringView(OpName(frame.op)))
                     .arg(frame.version)
                     .arg(frame.sequence);
  // Up to 8 payload bytes are shown in full. Of a longer payload only the first 2 are, so 34 bytes
  // end in "+ 32 bytes".
  if (!frame.payload.isEmpty()) {
    // A block's words are many; its first address and count say enough.
    const QByteArray shown = frame.payload.size() > 8 ? frame.payload.left(2) : frame.payload;
    text += QStringLiteral(": ") + QString::fromLatin1(shown.toHex(' ').toUpper());
    if (shown.size() < frame.payload.size())
      text += QStringLiteral(" + %1 bytes").arg(frame.payload.size() - shown.size());
  }
  return text;
}

QString CTrace::Text() const {
  QString out = QStringLiteral("# tcx4611 transfer trace\n");
  if (!m_header.isEmpty())
    out += QStringLiteral("# ") + m_header + u'\n';
  out += QStringLiteral("# microseconds since the link opened, direction (-> to the terminal, "
                        "<- from it, -- a note), bytes | what they were\n");
  if (m_dropped > 0)
    out += QStringLiteral("# %1 earlier entries left out\n").arg(m_dropped);
  for (const SEntry &e : m_entries)
    out += Line(e.us, e.dir, e.bytes, e.text) + u'\n';
  return out;
}
