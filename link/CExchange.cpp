#include "link/CExchange.h"

using namespace Protocol;

CExchange::CExchange(const SFrame &request, qint64 guardUs)
    : m_request(request), m_decoder(ESide::Editor, quint8(1 << request.version)),
      m_guardUs(guardUs) {
  m_decoder.SetSilenceLimit(guardUs);
}

void CExchange::Take(const SFrame &frame) {
  m_answer = frame;
  m_state = frame.op == EOp::Busy  ? EState::Busy
            : frame.op == EOp::Nak ? EState::Nak
                                   : EState::Reply;
}

void CExchange::Feed(QByteArrayView bytes, qint64 nowUs) {
  if (Done() || bytes.isEmpty())
    return;
  if (m_held) {
    m_state = EState::Ambiguous;
    return;
  }
  m_decoder.Feed(bytes, nowUs);
  while (std::optional<SFrame> frame = m_decoder.Next()) {
    // A late answer to an earlier request has another sequence number or address.
    if (!Answers(m_request, *frame))
      continue;
    if (m_request.version != kVersion1) {
      Take(*frame);
      return;
    }
    // Bytes that came with it already make it ambiguous: the decoder hands a
    // frame out before it looks at what follows.
    m_held = true;
    m_heldAtUs = nowUs;
    m_answer = *frame;
    if (m_decoder.Pending() > 0)
      m_state = EState::Ambiguous;
    return;
  }
}

void CExchange::Tick(qint64 nowUs) {
  if (!Done() && m_held && nowUs >= m_heldAtUs + m_guardUs)
    Take(m_answer);
}
