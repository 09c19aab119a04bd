// The built-in font as constant data, before it is unpacked into the font
// record. Internal to the kit.
#pragma once

#include <cstdint>

#include "kit/text.h"

namespace vek2 {

struct GlyphRows {
  uint8_t width;
  uint8_t height;
  uint8_t rows[8];  // top row first; the top bit is the leftmost pixel
};

extern const GlyphRows kBuiltInFont[kGlyphCount];

}  // namespace vek2
