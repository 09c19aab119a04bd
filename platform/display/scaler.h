// Draws the screen into a 32-bit picture of any size by the rules of
// presentation.h, on the CPU: each screen row is widened once, host rows
// that show one screen row are copies of it, and only blended rows and
// columns (sharp) mix colours. Rows whose screen rows didn't change are left
// alone.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/presentation.h"

namespace pc::display {

class Scaler {
 public:
  // The picture is width x height host pixels.
  void Configure(int width, int height, Filter filter);

  // The host rows [first, last) drawn.
  struct Rows {
    int first = 0, last = 0;
  };
  // pixels: 320 x 200 colour indices; colours: the 256 host colours, 8 bits
  // a channel in any order; changed: 200 flags, the screen rows to draw (all
  // when null). target points at the picture's top-left pixel.
  Rows Draw(const uint8_t* pixels, const uint32_t* colours, const bool* changed, uint8_t* target, int pitch);

 private:
  void Widen(const uint8_t* source, const uint32_t* colours, uint32_t* row) const;
  const uint32_t* Widened(int r, const uint8_t* pixels, const uint32_t* colours);

  int width_ = 0;
  int height_ = 0;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  struct Kept {
    int row = -1;  // the screen row widened into pixels
    std::vector<uint32_t> pixels;
  };
  std::array<Kept, 2> kept_;
};

}  // namespace pc::display
