// The frame as the web page shows it. The program's side takes each frame at
// its retrace: display memory and the DAC, compared with the frame before
// eight pixels a step up to the first change and copied whole from there on.
// The page's side paints when the browser draws (at most once a refresh,
// never in a hidden tab): the canvas's pixels (bytes R, G, B, A) are brought
// up to the frame taken last, and only the runs of 32 pixels that changed
// since the canvas last showed are looked up in the colours again (all of
// them after new colours).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/vga.h"

namespace pc::display {

class PageFrame {
 public:
  static constexpr size_t kPixels = kDisplaySize;
  static constexpr size_t kColourBytes = kDacSize;
  static constexpr size_t kFrameBytes = kPixels + kColourBytes;

  // Takes the frame: true when it differs from the one taken before (the
  // first always does). pixels: 320 x 200 colour indices; dac: 768 six-bit
  // values.
  bool Take(const uint8_t* pixels, const uint8_t* dac);
  // The frame taken last: display memory, then the DAC (the `raw` layout).
  const uint8_t* Shown() const { return shown_.data(); }

  // The canvas's 320 x 200 pixels showing the frame taken last, each
  // little-endian A << 24 | B << 16 | G << 8 | R.
  const uint32_t* Paint();

 private:
  void PaintColours();

  std::array<uint8_t, kFrameBytes> shown_{};    // taken last
  std::array<uint8_t, kFrameBytes> painted_{};  // what the canvas shows
  std::array<uint32_t, kPixels> canvas_{};
  std::array<uint32_t, 256> colours_{};  // the canvas colours of the DAC painted
  bool taken_ = false;
  bool painted_any_ = false;
};

}  // namespace pc::display
