/*
 * Scrolls a layered star field to the left, the lower layers faster. Init scatters the stars once,
 * up to the capacity; each Step draws a star first and then moves it, so its new place shows one
 * frame later.
 */
#include "showcase/star_field.h"

#include "kit/vek2.h"
#include "platform/clock.h"
#include "platform/vga.h"
#include "showcase/colours.h"

void StarField::Init(int16_t layers, int16_t starsPerLayer) {
  Count = 0;
  for (int16_t layer = 1; layer <= layers; ++layer) {
    for (int16_t n = 0; n < starsPerLayer && Count < kStarCapacity; ++n) {
      Star& star = Stars[static_cast<size_t>(Count)];
      star.X = static_cast<int16_t>(pc::Random(pc::kScreenWidth));
      star.Y = static_cast<int16_t>(pc::Random(pc::kScreenHeight));
      star.Layer = layer;
      ++Count;
    }
  }
}

void StarField::Step() {
  for (size_t i = 0; i < static_cast<size_t>(Count); ++i) {
    Star& star = Stars[i];
    VekPutPixel(star.X, star.Y, static_cast<uint8_t>(kStarColourBase + star.Layer));
    // Layer 1 moves 3 pixels and layer 3 moves 1: from X = 1, a layer 1 star reaches -2 and comes
    // back at 318 on a new row.
    star.X = static_cast<int16_t>(star.X - (4 - star.Layer));
    if (star.X < 0) {
      star.X = static_cast<int16_t>(star.X + pc::kScreenWidth);
      star.Y = static_cast<int16_t>(pc::Random(pc::kScreenHeight));
    }
  }
}
