#include "CVirtualLine.h"

#include "link/CExchange.h"

#include <limits>

using namespace Protocol;

// Only the pointer is kept, so the terminal must outlive the line. Both ends get the same speed,
// on which their silence limits depend.
CVirtualLine::CVirtualLine(CSimTerminal *terminal, qint32 baud, const SFaultRates &requestFaults,
                           quint32 seed)
    : m_terminal(terminal), m_baud(baud), m_requestFaults(requestFaults), m_random(seed) {
  BaudRate(baud);
  m_terminal->SetBaud(baud);
}

// Searches from the back and stops at an equal time, so items due together keep the order they
// were sent in.
void CVirtualLine::Insert(QList<SInFlight> &queue, SInFlight item) {
  qsizetype at = queue.size();
  while (at > 0 && queue[at - 1].atUs > item.atUs)
    --at;
  queue.insert(at, std::move(item));
}

void CVirtualLine::ToEditor(const QList<CSimTerminal::SReply> &replies, qint64 atUs) {
  for (const CSimTerminal::SReply &reply : replies) {
    if (reply.bytes.isEmpty())
      continue;
    const qint64 due = reply.lateUs > 0
                           ? atUs + reply.lateUs
                           : atUs + m_turnaroundUs + LineMicroseconds(reply.bytes.size(), m_baud);
    Insert(m_toEditor, {due, reply.bytes});
  }
}

CSerialComm::SOutcome CVirtualLine::Transact(const SFrame &request) {
  ++m_exchanges;
  const qint64 startUs = m_nowUs;
  // What arrived before the request is read away unlooked at.
  while (!m_toEditor.isEmpty() && m_toEditor.front().atUs < startUs)
    m_toEditor.removeFirst();

  QByteArray bytes = Encode(request);
  qint64 lateUs = 0;
  // The limit runs from the request's last byte on the wire, as the port tells
  // it or as its line time gives it.
  const qint64 wireEndUs = qMax(m_portUs, LineMicroseconds(bytes.size(), m_baud));
  const qint64 limitUs = wireEndUs + ReplyLimitUs(request);
  const EFault fault = InjectFault(m_requestFaults, m_random, &bytes, &lateUs, limitUs);
  ++m_faultCounts[size_t(fault)];
  if (!bytes.isEmpty())
    Insert(
        m_toTerminal,
        {startUs + (lateUs > 0 ? lateUs : qMax(m_portUs, LineMicroseconds(bytes.size(), m_baud))),
         bytes});

  CExchange exchange(request, SilenceLimitUs(m_baud));
  const qint64 deadlineUs = startUs + limitUs;
  qint64 endUs = deadlineUs;
  for (;;) {
    // The earliest of: bytes reaching either side, the terminal's quiet
    // line, the end of the editor's guard.
    enum { None, Terminal, TerminalTick, Editor, Guard } next = None;
    qint64 at = std::numeric_limits<qint64>::max();
    auto consider = [&](qint64 t, decltype(next) what) {
      if (t >= 0 && t < at) {
        at = t;
        next = what;
      }
    };
    if (!m_toTerminal.isEmpty())
      consider(m_toTerminal.front().atUs, Terminal);
    consider(m_terminal->NextTickUs(), TerminalTick);
    if (!m_toEditor.isEmpty())
      consider(m_toEditor.front().atUs, Editor);
    consider(exchange.GuardEndUs(), Guard);
    // A held answer outlasts the deadline until its guard ends.
    if (next == None || (at > deadlineUs && exchange.GuardEndUs() < 0))
      break;
    switch (next) {
    case Terminal: {
      const SInFlight item = m_toTerminal.takeFirst();
      ToEditor(m_terminal->Receive(item.bytes, at), at);
      break;
    }
    case TerminalTick: ToEditor(m_terminal->Tick(at), at); break;
    case Editor: exchange.Feed(m_toEditor.takeFirst().bytes, at); break;
    case Guard: exchange.Tick(at); break;
    case None: break;
    }
    if (exchange.Done()) {
      endUs = at;
      break;
    }
  }
  m_nowUs = endUs + m_pauseUs;

  return OutcomeOf(exchange, false);
}
