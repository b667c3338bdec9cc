/*
 * Turns a frame into its exact bytes on the wire and back, in one of two layouts chosen by the
 * version. Version 1 packs sequence and operation into one byte and ends in an 8-bit checksum; any
 * other version gives them a byte each, adds a 16-bit checksum and escapes everything between two
 * flags. Encode takes the fields as given, while Decode checks framing, checksum, operation and
 * payload length and returns nothing at the first mismatch. No state is kept between calls.
 */
#include "PeerCodec.h"

namespace Peer {

namespace {

constexpr uint8_t kFlag = 0x7E, kEsc = 0x7D;
constexpr int kStatusReply = 0x0B, kBlockReply = 0x19, kBlockWrite = 0x12;

// Payload bytes by operation from the table of frame kinds; -1 when the frame says.
int Fixed(int op) {
  switch (op) {
  case 0x3:
  case 0x6:
  case 0xC: return 0;
  case 0x0:
  case 0x1:
  case 0x5:
  case 0x7:
  case 0x8:
  case 0xA:
  case 0xD:
  case 0xE:
  case 0xF: return 1;
  case 0x11:
  case 0x1A: return 2;
  case 0x2:
  case 0x9: return 3;
  case 0x4: return 7;
  case kStatusReply:
  case kBlockReply:
  case kBlockWrite: return -1;
  default: return -2; // no such operation
  }
}

} // namespace

uint8_t Crc8(const Bytes &bytes) {
  uint8_t crc = 0;
  for (uint8_t b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i)
      crc = uint8_t(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
  }
  return crc;
}

// Works low bit first, so 0x8408 is the polynomial 0x1021 mirrored; the register starts at all
// ones and is inverted at the end.
uint16_t CrcX25(const Bytes &bytes) {
  uint16_t crc = 0xFFFF;
  for (uint8_t b : bytes) {
    crc ^= b;
    for (int i = 0; i < 8; ++i)
      crc = uint16_t(crc & 1 ? (crc >> 1) ^ 0x8408 : crc >> 1);
  }
  return uint16_t(crc ^ 0xFFFF);
}

Bytes Encode(const Frame &f) {
  Bytes body;
  // Sequence 3 and operation 0x4 share the byte 0x34, so version 1 needs both below 16.
  if (f.version == 1)
    body = {kFlag, uint8_t(f.sequence << 4 | f.op)};
  else
    body = {uint8_t(f.sequence << 4), uint8_t(f.op)};
  if (f.op == kStatusReply)
    body.push_back(uint8_t(f.payload.size()));
  body.insert(body.end(), f.payload.begin(), f.payload.end());
  if (f.version == 1) {
    body.push_back(Crc8(body));
    return body;
  }
  const uint16_t crc = CrcX25(body);
  // Low byte first, and appended before the escaping loop because a checksum byte can equal the
  // flag too.
  body.push_back(uint8_t(crc));
  body.push_back(uint8_t(crc >> 8));
  Bytes out{kFlag};
  for (uint8_t b : body) {
    if (b == kFlag || b == kEsc) {
      out.push_back(kEsc);
      out.push_back(uint8_t(b ^ 0x20));
    } else {
      out.push_back(b);
    }
  }
  out.push_back(kFlag);
  return out;
}

std::optional<Frame> Decode(const Bytes &in, int version) {
  Frame f;
  f.version = version;
  Bytes body; // from the command byte or tag to the end of the payload
  if (version == 1) {
    if (in.size() < 3 || in[0] != kFlag || Crc8(Bytes(in.begin(), in.end() - 1)) != in.back())
      return std::nullopt;
    f.op = in[1] & 0x0F;
    f.sequence = in[1] >> 4;
    body.assign(in.begin() + 1, in.end() - 1);
  } else {
    if (in.size() < 2 || in.front() != kFlag || in.back() != kFlag)
      return std::nullopt;
    Bytes raw;
    for (size_t i = 1; i + 1 < in.size(); ++i) {
      if (in[i] == kFlag)
        return std::nullopt;
      if (in[i] == kEsc) {
        // Only an escaped flag (0x5E) or escape (0x5D) is accepted, and the closing flag cannot
        // serve as the escaped byte.
        if (i + 2 >= in.size() || (in[i + 1] != 0x5E && in[i + 1] != 0x5D))
          return std::nullopt;
        raw.push_back(uint8_t(in[++i] ^ 0x20));
      } else {
        raw.push_back(in[i]);
      }
    }
    if (raw.size() < 4 || (raw[0] & 0x0F) != 0)
      return std::nullopt;
    const uint16_t crc = uint16_t(raw[raw.size() - 2] | raw[raw.size() - 1] << 8);
    raw.resize(raw.size() - 2);
    if (CrcX25(raw) != crc)
      return std::nullopt;
    f.sequence = raw[0] >> 4;
    f.op = raw[1];
    body.assign(raw.begin() + 1, raw.end());
  }
  // body: command or operation byte, then the payload
  const size_t have = body.size() - 1;
  const int fixed = Fixed(f.op);
  if (fixed == -2 || (version == 1 && f.op > 0x0F))
    return std::nullopt;
  if (f.op == kStatusReply) {
    // The payload leaves out the length byte, which Encode puts back.
    if (have < 1 || body[1] > 86 || have != size_t(1 + body[1]))
      return std::nullopt;
    f.payload.assign(body.begin() + 2, body.end());
  } else if (f.op == kBlockReply || f.op == kBlockWrite) {
    // With body[1] as start and body[2] as count, start 253 and count 3 just reach 256 and need 2
    // + 6 = 8 bytes; start 254 is refused.
    if (have < 2 || body[2] < 1 || body[2] > 128 || body[1] + body[2] > 256 ||
        have != size_t(2 + 2 * body[2]))
      return std::nullopt;
    f.payload.assign(body.begin() + 1, body.end());
  } else {
    if (have != size_t(fixed))
      return std::nullopt;
    f.payload.assign(body.begin() + 1, body.end());
  }
  return f;
}

} // namespace Peer
