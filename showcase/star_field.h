// A field of stars in layers; nearer layers move faster and shine brighter.
#pragma once

#include <array>
#include <cstdint>

constexpr int kStarCapacity = 2000;

struct Star {
  int16_t X = 0;      // column
  int16_t Y = 0;      // row
  int16_t Layer = 1;  // 1 (near, fast) to 3 (far, slow)
};

struct StarField {
  std::array<Star, kStarCapacity> Stars{};
  int16_t Count = 0;  // stars in use

  // layers x starsPerLayer stars at random places (at most 2000), layer 1
  // first; each star takes its column, then its row from the generator.
  void Init(int16_t layers, int16_t starsPerLayer);
  // Draws every star in colour 15 + Layer, then moves it 4 - Layer pixels to
  // the left; a star leaving the left edge comes back at the right on a
  // random row.
  void Step();
};
