// What a recording's next image holds: the rectangle around every pixel
// whose colour on the screen differs from what the file shows so far, and
// in it those pixels; the others become the image's transparent colour, so
// that the picture before shows through them and they compress to little.
#pragma once

#include <cstdint>
#include <vector>

namespace pc::display {

struct GifImage {
  int left = 0, top = 0, width = 0, height = 0;
  int transparent = -1;         // the transparent colour index, -1 for none
  std::vector<uint8_t> pixels;  // width x height colour indices
  int highest = 0;              // the highest colour index in pixels
};

// pixels and dac: the screen (320 x 200, 768 six-bit values) to show.
// canvas_pixels and canvas_dac: what the file shows so far, null for the
// first image. whole: the image covers the screen (it brings colours of its
// own), with transparency where the colour stays.
GifImage MakeGifImage(const uint8_t* pixels, const uint8_t* dac, const uint8_t* canvas_pixels,
                      const uint8_t* canvas_dac, bool whole);

}  // namespace pc::display
