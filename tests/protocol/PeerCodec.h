#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A second codec of the terminal protocol, written from docs/protocol.md alone
// and sharing nothing with link/Protocol: the tests hold the editor's codec
// against it, the way a terminal's firmware would be held against the editor.
namespace Peer {

using Bytes = std::vector<uint8_t>;

struct Frame {
  int version = 1;
  int op = 0;
  int sequence = 0;
  Bytes payload; // for the status reply without its length byte
  bool operator==(const Frame &) const = default;
};

uint8_t Crc8(const Bytes &bytes);
uint16_t CrcX25(const Bytes &bytes);

Bytes Encode(const Frame &frame);
// Exactly the bytes of one frame of `version`; nothing when they are not one.
std::optional<Frame> Decode(const Bytes &bytes, int version);

} // namespace Peer
