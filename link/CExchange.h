#pragma once

#include "link/Protocol.h"

class CTrace;

// What the component makes of the bytes that arrive after one request, with
// time given from outside so that a test can run it on a clock of its own.
//
// Version 2 takes the first frame that answers the request. A version-1 frame
// can be a cut-off frame run into the next one, so a version-1 answer is taken
// only once the line stayed quiet for the guard time after it; any byte within
// that time makes the attempt ambiguous, and it fails.
class CExchange {
public:
  enum class EState { Waiting, Reply, Busy, Nak, Ambiguous };

  // With a trace, every byte that arrives goes into it with what it was.
  CExchange(const Protocol::SFrame &request, qint64 guardUs, CTrace *trace = nullptr);

  // The silence after which a partial frame is dropped, when it differs from
  // the guard time (a network port, whose frames may come in pieces).
  void SetFrameSilence(qint64 us) { m_decoder.SetSilenceLimit(us); }

  void Feed(QByteArrayView bytes, qint64 nowUs);
  // Time passed without bytes.
  void Tick(qint64 nowUs);

  EState State() const { return m_state; }
  bool Done() const { return m_state != EState::Waiting; }
  // The answer, once State() is Reply, Busy or Nak.
  const Protocol::SFrame &Answer() const { return m_answer; }
  // When the held version-1 answer is taken if the line stays quiet; -1 when
  // none is held.
  qint64 GuardEndUs() const { return m_held ? m_heldAtUs + m_guardUs : -1; }
  const Protocol::CFrameDecoder &Decoder() const { return m_decoder; }

private:
  void Take(const Protocol::SFrame &frame);
  void TraceSkips();
  void TraceFrame(const Protocol::SFrame &frame, const char *what);

  Protocol::SFrame m_request;
  CTrace *m_trace;
  Protocol::CFrameDecoder m_decoder;
  qint64 m_guardUs;
  EState m_state = EState::Waiting;
  Protocol::SFrame m_answer;
  bool m_held = false;
  qint64 m_heldAtUs = 0;
};
