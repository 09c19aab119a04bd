// Reduction of a true-colour picture to at most 256 colours through
// libimagequant; no libimagequant type leaves quantise.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imgconv/picture.h"

struct Quantised {
  std::vector<uint8_t> indices;  // one a pixel
  std::vector<Colour> colours;   // at most 256; a < 128 marks the transparent one
};

// rgba: W x H x 4 bytes, alpha only 0 or 255. The colours come at 8 bits.
// False when the library fails.
bool Quantise(std::span<const uint8_t> rgba, int32_t width, int32_t height, bool dither,
              Quantised& out);

// One of the pictures reduced together.
struct RgbaPicture {
  std::span<const uint8_t> rgba;  // W x H x 4 bytes, alpha only 0 or 255
  int32_t width = 0, height = 0;
};

// Several pictures reduced to one palette of at most 256 colours, chosen
// from the histogram of all of them; out[i].indices are picture i's pixels
// and every out[i].colours is the same palette. False when the library fails.
bool QuantiseSet(std::span<const RgbaPicture> pictures, bool dither, std::vector<Quantised>& out);
