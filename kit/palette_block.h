// A palette buffer, and the .PAL file that holds one: 256 entries of red,
// green, blue, one byte each, values 0..63, as the DAC takes them.
// Header-only, so that IMGCONV shares it without linking the kit.
#pragma once

#include <cstdint>

#include "platform/vga.h"

inline constexpr int kPaletteSize = pc::kDacSize;

namespace vek2 {

// A palette value as the 8-bit intensity the DAC shows for it:
// (v x 255 + 31) / 63, only the low 6 bits counting, as on the DAC.
inline constexpr uint8_t EightBit(uint8_t value) {
  return static_cast<uint8_t>(((value & 0x3F) * 255 + 31) / 63);
}

}  // namespace vek2
