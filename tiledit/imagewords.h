// The two size words at the head of every kit image block.
#pragma once

#include <cstdint>

namespace tiledit {

inline int16_t ReadWord(const uint8_t* bytes) {
  return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

inline void WriteWord(uint8_t* bytes, int16_t value) {
  const auto raw = static_cast<uint16_t>(value);
  bytes[0] = static_cast<uint8_t>(raw & 0xFF);
  bytes[1] = static_cast<uint8_t>(raw >> 8);
}

inline int16_t ImageWidth(const uint8_t* image) { return ReadWord(image); }
inline int16_t ImageHeight(const uint8_t* image) { return ReadWord(image + 2); }

}  // namespace tiledit
