// Aseprite sprites (.ase, .aseprite), read from memory by a small bounded
// reader of our own: indexed, greyscale and RGBA sprites; the visible layers
// of each frame composed with their opacity in the normal blend mode; the
// indexed palette kept exactly. No library of the system reads them.
#pragma once

#include <cstdint>
#include <span>

#include "imgconv/codecs/animation.h"
#include "imgconv/picture.h"

bool LooksLikeAseprite(std::span<const uint8_t> bytes);

// The first frame; a sprite of several frames says how many it left out.
PictureRead DecodeAseprite(std::span<const uint8_t> bytes, const PictureLimits& limits);

// Every frame, each a whole picture of the sprite's size.
AnimationRead DecodeAsepriteFrames(std::span<const uint8_t> bytes, const PictureLimits& limits);
