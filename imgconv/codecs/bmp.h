// Windows BMP pictures, read from memory by a small bounded reader of our
// own: uncompressed 8-bit (with its colour table) and 24-bit, bottom-up or
// top-down.
#pragma once

#include <cstdint>
#include <span>

#include "imgconv/picture.h"

bool LooksLikeBmp(std::span<const uint8_t> bytes);

PictureRead DecodeBmp(std::span<const uint8_t> bytes, const PictureLimits& limits);
