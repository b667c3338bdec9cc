#pragma once

#include <QtGlobal>

// The named bit fields of the image's words, so that a table says which bits
// a field holds rather than how to shift and mask them.

// Bits `shift` .. `shift + width - 1` of a word.
struct SBitField {
  int shift = 0;
  int width = 16;

  constexpr quint16 Mask() const { return quint16(((1u << width) - 1) << shift); }
  constexpr int Get(quint16 word) const { return (word >> shift) & ((1 << width) - 1); }
  constexpr quint16 Put(int value) const { return quint16((quint32(value) << shift) & Mask()); }
};

namespace Bits {
// The event row word.
inline constexpr SBitField kRelay1Action{.shift = 0, .width = 2};
inline constexpr SBitField kRelay2Action{.shift = 2, .width = 2};
inline constexpr SBitField kRelay3Action{.shift = 4, .width = 2};
inline constexpr SBitField kRelay4Action{.shift = 6, .width = 2};
inline constexpr SBitField kRegistration{.shift = 8, .width = 1};
inline constexpr SBitField kRelay1If{.shift = 9, .width = 2};
inline constexpr SBitField kRelay2If{.shift = 12, .width = 2};
// The bytes of a word.
inline constexpr SBitField kHighByte{.shift = 8, .width = 8};
inline constexpr SBitField kLowByte{.shift = 0, .width = 8};
// Random event settings: frequency above the four "Active" flags.
inline constexpr SBitField kFrequency = kHighByte;
constexpr SBitField RandomActive(int row) { return {.shift = row - 1, .width = 1}; }
// One 4-bit door time per door, one 3-bit exponent per relay.
constexpr SBitField DoorTime(int door) { return {.shift = 4 * (door - 1), .width = 4}; }
constexpr SBitField RelayTime(int relay) { return {.shift = 4 * (relay - 1), .width = 3}; }
// LED n: red in the lower, green in the upper two of its four bits.
constexpr SBitField LedRed(int led) { return {.shift = 12 - 4 * (led - 1), .width = 2}; }
constexpr SBitField LedGreen(int led) { return {.shift = 14 - 4 * (led - 1), .width = 2}; }
// An AUX device: the function word and the ID-event table word.
inline constexpr SBitField kAuxInactive{.shift = 15, .width = 1};
inline constexpr SBitField kAuxAddress{.shift = 8, .width = 7};
inline constexpr SBitField kAuxFunction{.shift = 5, .width = 3};
inline constexpr SBitField kAuxIDEvent{.shift = 3, .width = 2};
inline constexpr SBitField kAuxFrequency{.shift = 0, .width = 3};
inline constexpr SBitField kTableEventCode{.shift = 4, .width = 4};
inline constexpr SBitField kTableIDEvent{.shift = 0, .width = 2};
} // namespace Bits
