// JPEG pictures through libjpeg (libjpeg-turbo), read from memory: colour
// and greyscale ones, as backgrounds are saved. No libjpeg type leaves
// jpeg.cpp.
#pragma once

#include <cstdint>
#include <span>

#include "imgconv/picture.h"

bool LooksLikeJpeg(std::span<const uint8_t> bytes);

// Every JPEG comes as 8-bit RGBA, opaque.
PictureRead DecodeJpeg(std::span<const uint8_t> bytes, const PictureLimits& limits);
