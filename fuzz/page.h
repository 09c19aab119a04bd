// A page of its own to draw on, for the targets that draw what they load.
#pragma once

#include <cstdint>
#include <cstring>

#include "kit/fatal.h"
#include "kit/vek2.h"

namespace fuzz {

// Selects a 64000-byte page of the C++ heap (so AddressSanitizer sees its
// edges), fills it with colour and sets the whole-screen clip rectangle. The
// kit is not opened, only marked open: VekOpen would set the DAC, which
// costs more than a draw.
inline uint8_t* DrawingPage(uint8_t colour) {
  static uint8_t* const page = new uint8_t[kPageSize];
  std::memset(page, colour, kPageSize);
  CurrentPageBase = page;
  vek2::kitOpen = true;
  VekSetClip(0, 0, 319, 199);
  return page;
}

}  // namespace fuzz
