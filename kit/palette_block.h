// A palette buffer, and the .PAL file that holds one: 256 entries of red,
// green, blue, one byte each, values 0..63, as the DAC takes them.
// Header-only, so that IMGCONV shares it without linking the kit.
#pragma once

#include "platform/vga.h"

inline constexpr int kPaletteSize = pc::kDacSize;
