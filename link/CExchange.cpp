/*
 * Turns the bytes that arrive after one request into a single final state. Feed passes them
 * through the decoder and drops frames that don't answer the request; a version-1 answer is then
 * held until Tick finds the guard time over. Once the state leaves Waiting, later bytes are only
 * traced.
 */
#include "link/CExchange.h"

#include "link/CTrace.h"

using namespace Protocol;

// The decoder gets the request's version as one bit: version 1 gives 2, version 2 gives 4.
CExchange::CExchange(const SFrame &request, qint64 guardUs, CTrace *trace)
    : m_request(request), m_trace(trace), m_decoder(ESide::Editor, quint8(1 << request.version)),
      m_guardUs(guardUs) {
  m_decoder.SetSilenceLimit(guardUs);
  m_decoder.RecordSkips(trace != nullptr);
}

// Any operation other than Busy or Nak counts as a reply, so callers must have matched the frame
// to the request first.
void CExchange::Take(const SFrame &frame) {
  m_answer = frame;
  m_state = frame.op == EOp::Busy  ? EState::Busy
            : frame.op == EOp::Nak ? EState::Nak
                                   : EState::Reply;
}

void CExchange::TraceSkips() {
  if (!m_trace)
    return;
  for (const CFrameDecoder::SSkip &skip : m_decoder.TakeSkips()) {
    const char *why = skip.why == CFrameDecoder::ESkip::Noise      ? "noise"
                      : skip.why == CFrameDecoder::ESkip::BadFrame ? "bad CRC or framing"
                                                                   : "cut off by a pause";
    m_trace->Note(
        QStringLiteral("dropped %1 bytes: %2").arg(skip.bytes).arg(QLatin1StringView(why)));
  }
}

void CExchange::TraceFrame(const SFrame &frame, const char *what) {
  if (m_trace)
    m_trace->Note(CTrace::Describe(frame) + QStringLiteral(": ") + QLatin1StringView(what));
}

void CExchange::Feed(QByteArrayView bytes, qint64 nowUs) {
  if (bytes.isEmpty())
    return;
  if (m_trace)
    m_trace->Add(CTrace::EDir::Received, bytes, {});
  if (Done())
    return;
  // Checked before decoding, so even one stray byte spoils the held answer. No time is compared
  // here: until Tick has run, the answer is still held.
  if (m_held) {
    m_state = EState::Ambiguous;
    if (m_trace)
      m_trace->Note(QStringLiteral("ambiguous: bytes within the quiet time after the answer"));
    return;
  }
  m_decoder.Feed(bytes, nowUs);
  while (std::optional<SFrame> frame = m_decoder.Next()) {
    TraceSkips();
    // A late answer to an earlier request has another sequence number or address.
    if (!Answers(m_request, *frame)) {
      TraceFrame(*frame, "not an answer to this request");
      continue;
    }
    if (m_request.version != kVersion1) {
      TraceFrame(*frame, "answer");
      Take(*frame);
      return;
    }
    // Bytes that came with it already make it ambiguous: the decoder hands a
    // frame out before it looks at what follows.
    m_held = true;
    m_heldAtUs = nowUs;
    m_answer = *frame;
    TraceFrame(*frame, "answer, held for the quiet time");
    if (m_decoder.Pending() > 0) {
      m_state = EState::Ambiguous;
      if (m_trace)
        m_trace->Note(QStringLiteral("ambiguous: bytes right behind the answer"));
    }
    return;
  }
  TraceSkips();
}

// An answer held at 1000 with a guard of 4000 is taken from 5000 on, not at 4999.
void CExchange::Tick(qint64 nowUs) {
  if (!Done() && m_held && nowUs >= m_heldAtUs + m_guardUs)
    Take(m_answer);
}
