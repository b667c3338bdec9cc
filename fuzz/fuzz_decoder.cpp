// Fuzz target of the frame decoder: whatever bytes arrive, in whatever
// pieces, the decoder must never crash, never read past its input, and every
// frame it hands out must encode back to the very bytes it was made of.

#include "link/Protocol.h"

#include <cstdint>
#include <cstdlib>

using namespace Protocol;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0)
    return 0;
  // The first byte chooses how the rest is cut into reads.
  const size_t piece = size_t(data[0] % 16) + 1;
  const QByteArrayView input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

  CFrameDecoder decoder;
  qsizetype frameBytes = 0;
  const SFrame request{EOp::Read, 1, AddressPayload(10)};
  for (qsizetype at = 0; at < input.size(); at += qsizetype(piece)) {
    decoder.Feed(input.sliced(at, qMin(qsizetype(piece), input.size() - at)));
    while (std::optional<SFrame> frame = decoder.Next()) {
      const QByteArray again = Encode(*frame);
      if (!input.contains(QByteArrayView(again)))
        std::abort();
      frameBytes += again.size();
      SFrame back;
      qsizetype used = 0;
      if (DecodeFront(again, &back, &used) != EDecode::Frame || used != again.size() ||
          !(back == *frame))
        std::abort();
      if (frame->op == EOp::StatusReply) {
        SStatus status;
        if (DecodeStatus(frame->payload, &status) && EncodeStatus(status) != frame->payload)
          std::abort();
      }
      if (frame->op == EOp::SetClock) {
        QDateTime when;
        if (DecodeClock(frame->payload, &when) && EncodeClock(when) != frame->payload)
          std::abort();
      }
      Answers(request, *frame);
    }
  }
  if (frameBytes + decoder.Skipped() + decoder.Pending() != input.size())
    std::abort();
  return 0;
}
