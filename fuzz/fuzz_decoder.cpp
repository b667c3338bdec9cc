// Fuzz target of the frame decoder and of the component's reply taking, for
// both protocol versions and both sides: whatever bytes arrive, in whatever
// pieces and at whatever times, nothing may crash or read past its input,
// every frame handed out must encode back to bytes of the input, and every
// input byte must end up in a frame, among the skipped bytes or still pending.

#include "link/CExchange.h"
#include "link/Protocol.h"

#include <cstdint>
#include <cstdlib>

using namespace Protocol;

namespace {

[[noreturn]] void Fail() { std::abort(); }

void CheckFrame(const SFrame &frame, QByteArrayView input, ESide side) {
  const QByteArray again = Encode(frame);
  if (again.isEmpty() || !input.contains(QByteArrayView(again)) || !Receives(side, frame.op))
    Fail();
  SFrame back;
  qsizetype used = 0;
  if (DecodeFront(again, side, quint8(1 << frame.version), &back, &used) != EDecode::Frame ||
      used != again.size() || !(back == frame))
    Fail();
  if (again.size() > MaxWireLength(frame.op, frame.version, int(frame.payload.size())))
    Fail();
  if (frame.op == EOp::StatusReply) {
    SStatus status;
    if (DecodeStatus(frame.payload, &status) && EncodeStatus(status) != frame.payload)
      Fail();
  }
  if (frame.op == EOp::SetClock) {
    QDateTime when;
    if (DecodeClock(frame.payload, &when) && EncodeClock(when) != frame.payload)
      Fail();
  }
  if (frame.op == EOp::BlockReadReply &&
      BlockWords(frame.payload).size() != quint8(frame.payload[1]))
    Fail();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2)
    return 0;
  // The first byte chooses how the rest is cut into reads, the side and the
  // versions; the second the pause between reads, in byte times.
  const size_t piece = size_t(data[0] % 16) + 1;
  const ESide side = data[0] & 0x10 ? ESide::Terminal : ESide::Editor;
  const quint8 versions = quint8(((data[0] >> 5) % 3 + 1) << 1);
  const qint64 pauseUs = qint64(data[1] % 8) * 1042;
  const QByteArrayView input(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

  CFrameDecoder decoder(side, versions);
  decoder.SetSilenceLimit(SilenceLimitUs(9600));
  const quint8 version = versions & kVersions2 ? kVersion2 : kVersion1;
  const SFrame request{
      .op = EOp::BlockRead, .sequence = 1, .payload = BlockPayload(10, 4), .version = version};
  CExchange exchange(request, SilenceLimitUs(9600));
  qsizetype frameBytes = 0;
  qint64 now = 0;
  for (qsizetype at = 0; at < input.size(); at += qsizetype(piece), now += pauseUs) {
    const QByteArrayView chunk = input.sliced(at, qMin(qsizetype(piece), input.size() - at));
    decoder.Feed(chunk, now);
    exchange.Feed(chunk, now);
    exchange.Tick(now);
    while (std::optional<SFrame> frame = decoder.Next()) {
      CheckFrame(*frame, input, side);
      frameBytes += Encode(*frame).size();
    }
  }
  exchange.Tick(now + SilenceLimitUs(9600));
  if (exchange.State() == CExchange::EState::Reply && !Answers(request, exchange.Answer()))
    Fail();
  if (frameBytes + decoder.Skipped() + decoder.Pending() != input.size())
    Fail();
  return 0;
}
