// PNG pictures through libpng, read from and written to memory; no libpng
// type leaves png.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imgconv/picture.h"

bool LooksLikePng(std::span<const uint8_t> bytes);

// Palette pictures keep their indices and table (entries past the table's
// end read as opaque black); every other kind comes as 8-bit RGBA.
PictureRead DecodePng(std::span<const uint8_t> bytes, const PictureLimits& limits);

// An 8-bit indexed PNG of width x height pixels with the given 256 colours;
// entries whose alpha isn't 255 are marked in a tRNS chunk. Empty on failure.
std::vector<uint8_t> EncodeIndexedPng(int32_t width, int32_t height,
                                      std::span<const uint8_t> pixels,
                                      std::span<const Colour, 256> colours);
