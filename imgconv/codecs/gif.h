// GIF pictures through giflib, read from memory: the first image of the
// file on its logical screen. No giflib type leaves gif.cpp.
#pragma once

#include <cstdint>
#include <span>

#include "imgconv/picture.h"

bool LooksLikeGif(std::span<const uint8_t> bytes);

// An indexed picture of the logical screen's size: the first image's pixels
// where it lies, elsewhere its transparent index if it has one, else the
// background colour. The transparent index reads with alpha 0.
PictureRead DecodeGif(std::span<const uint8_t> bytes, const PictureLimits& limits);
