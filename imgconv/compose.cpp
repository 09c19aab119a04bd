/*
 * Plays an animation's pieces in order on one RGBA screen and keeps a copy of the screen after
 * each piece is drawn. The screen carries over from piece to piece, so a frame depends on the ones
 * before it and on how they were disposed of. Disposal comes after the copy is taken and therefore
 * shows only in the next frame.
 */
#include "imgconv/compose.h"

#include <cstdint>

namespace {

Colour PieceColour(const Picture& p, size_t i) {
  if (p.indexed) {
    const uint8_t index = p.pixels[i];
    return index < p.colours.size() ? p.colours[index] : Colour{};
  }
  const uint8_t* px = p.pixels.data() + 4 * i;
  return {px[0], px[1], px[2], px[3]};
}

// src over dst, 8 bits a value.
void Over(uint8_t* dst, Colour src) {
  // An opaque source hides what is below, and an empty destination has no colour to mix in, so
  // both are plain copies.
  if (src.a == 255 || dst[3] == 0) {
    dst[0] = src.r, dst[1] = src.g, dst[2] = src.b, dst[3] = src.a;
    return;
  }
  if (src.a == 0) return;
  // The destination counts only as far as the source lets it through. Alpha 128 over opaque gives
  // da 127 and a 255, so white over black becomes 128. a can't be 0 here because sa is at least 1.
  const int sa = src.a, da = dst[3] * (255 - sa) / 255;
  const int a = sa + da;
  const uint8_t s[3] = {src.r, src.g, src.b};
  for (int c = 0; c < 3; ++c) {
    dst[c] = static_cast<uint8_t>((s[c] * sa + dst[c] * da + a / 2) / a);
  }
  dst[3] = static_cast<uint8_t>(a);
}

}  // namespace

std::vector<Picture> ComposeFrames(const AnimationRead& animation) {
  const auto width = static_cast<size_t>(animation.width);
  const auto height = static_cast<size_t>(animation.height);
  std::vector<uint8_t> screen(width * height * 4, 0);
  std::vector<Picture> frames;
  for (const FramePiece& piece : animation.pieces) {
    // Saved before the piece is drawn, and only when its disposal will need it.
    const std::vector<uint8_t> before = piece.disposal == Disposal::kPrevious ? screen : std::vector<uint8_t>{};
    const Picture& p = piece.picture;
    // The part of the piece that lies on the screen.
    auto for_each_pixel = [&](auto&& visit) {
      for (int32_t y = 0; y < p.height; ++y) {
        const int64_t sy = int64_t{piece.top} + y;
        if (sy < 0 || sy >= animation.height) continue;
        for (int32_t x = 0; x < p.width; ++x) {
          const int64_t sx = int64_t{piece.left} + x;
          if (sx < 0 || sx >= animation.width) continue;
          visit(screen.data() + (static_cast<size_t>(sy) * width + static_cast<size_t>(sx)) * 4,
                static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x));
        }
      }
    };
    for_each_pixel([&](uint8_t* dst, size_t i) {
      const Colour c = PieceColour(p, i);
      if (piece.blend) {
        Over(dst, c);
      } else {
        // Without blending, transparent pixels replace the screen's too, so a piece can cut holes
        // in it.
        dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
      }
    });
    Picture frame;
    frame.width = animation.width;
    frame.height = animation.height;
    frame.pixels = screen;
    frame.six_bit = p.six_bit;
    frames.push_back(std::move(frame));
    if (piece.disposal == Disposal::kBackground) {
      // Clears only the piece's own area to transparent; the rest of the screen stays.
      for_each_pixel([](uint8_t* dst, size_t) { dst[0] = dst[1] = dst[2] = dst[3] = 0; });
    } else if (piece.disposal == Disposal::kPrevious) {
      screen = before;
    }
  }
  return frames;
}
