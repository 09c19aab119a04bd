// Windows BMP pictures, read from memory by a small bounded reader of our
// own: 8-bit (with its colour table, uncompressed or RLE8), 4-bit RLE4,
// 24-bit, and 32-bit (plain, or in bit fields with or without alpha),
// bottom-up or top-down.
#pragma once

#include <cstdint>
#include <span>

#include "imgconv/picture.h"

bool LooksLikeBmp(std::span<const uint8_t> bytes);

PictureRead DecodeBmp(std::span<const uint8_t> bytes, const PictureLimits& limits);
