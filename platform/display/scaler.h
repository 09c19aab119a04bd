// Draws the screen into a 32-bit picture of any size by the rules of
// presentation.h, on the CPU, writing each host row once. The columns are
// a table of spans: a run of host columns that show one screen column
// alone, or a host column that blends two. A host row showing one screen
// row looks each span's colour up once and repeats it over the run; a
// blended host row mixes the two screen rows once a span, not once a host
// pixel; a host row that shows what the row above it shows is a copy of
// it. Rows whose screen rows didn't change are left alone.
#pragma once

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
  // Host columns [.., + count) showing screen column first alone (weight 0),
  // or one host column blending first and second.
  struct Span {
    uint16_t first = 0, second = 0;
    uint16_t weight = 0;
    uint16_t count = 0;
  };
  void DrawAlone(const uint8_t* source, const uint32_t* colours, uint32_t* out) const;
  void DrawBlended(const uint8_t* upper, const uint8_t* lower, int weight, const uint32_t* colours,
                   uint32_t* out) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Span> spans_;
  std::vector<Tap> rows_;
};

}  // namespace pc::display
