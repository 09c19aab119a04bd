// Truevision TGA pictures, read from memory by a small bounded reader of our
// own: colour-mapped 8-bit (24-, 32- or 16-bit table entries), greyscale
// 8-bit and true-colour 24- and 32-bit, each uncompressed or run-length
// encoded, in either row order.
#pragma once

#include <cstdint>
#include <span>

#include "imgconv/picture.h"

// TGA has no signature: the header is taken as one when its fields are of
// the kinds the format allows and agree with each other.
bool LooksLikeTga(std::span<const uint8_t> bytes);

PictureRead DecodeTga(std::span<const uint8_t> bytes, const PictureLimits& limits);
