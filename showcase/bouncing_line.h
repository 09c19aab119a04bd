// A line whose two ends wander independently and bounce off the page edges,
// drawn with its nine previous positions as a fading trail.
#pragma once

#include <array>
#include <cstdint>

constexpr int kTrailLength = 10;

struct BouncingLine {
  // Positions of the two ends, [0] the newest and [9] the oldest.
  std::array<int16_t, kTrailLength> X1{}, X2{}, Y1{}, Y2{};
  // Velocities in steps of 2 pixels a frame: -3..-1 or 1..3.
  int16_t DX1 = 1, DX2 = 1, DY1 = 1, DY2 = 1;
  uint8_t Colour = 0;  // brightest of the ten trail entries

  // Both ends at random places (the whole trail there too), random
  // velocities in the order DX1, DY1, DX2, DY2.
  void Init(uint8_t colour);
  // Moves the ends and draws the trail, oldest first in its darkest colour.
  void Step();
};
