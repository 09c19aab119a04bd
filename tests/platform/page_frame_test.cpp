// The web page's frame: what the program took is what the page shows, and
// the canvas shows the frame taken last in its colours however the frames
// and the paints interleave.
#include "platform/display/page_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using pc::display::PageFrame;

// The program's side of the screen: one colour index a pixel and three bytes a colour, all zero at
// first. The steps change one Frame in place, so every change builds on those before it.
struct Frame {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(PageFrame::kPixels, 0);
  std::vector<uint8_t> dac = std::vector<uint8_t>(PageFrame::kColourBytes, 0);
};

// Each pixel's canvas colour, worked out on its own: 6-bit values scaled as
// (v x 255 + 31) / 63, opaque.
std::vector<uint32_t> CanvasOf(const Frame& frame) {
  std::vector<uint32_t> canvas;
  for (uint8_t index : frame.pixels) {
    uint32_t colour = 0xFF000000u;
    for (int channel = 0; channel < 3; ++channel) {
      const uint32_t six = frame.dac[index * 3u + static_cast<unsigned>(channel)];
      // Adding 31 rounds to the nearest: 20 gives 5131 / 63 = 81, and 63 gives 255. The division
      // is done before the shift, and the first channel, red, lands in the lowest byte.
      colour |= (six * 255 + 31) / 63 << (8 * channel);
    }
    canvas.push_back(colour);
  }
  return canvas;
}

TEST(PageFrameTest, TheCanvasShowsTheFrameTakenLastWhateverWasPaintedBefore) {
  struct Step {
    const char* what;
    void (*change)(Frame&);
    bool changed;  // Take's answer
    bool paint;
  };
  // The order matters, as all steps share one page. A step without a paint leaves its changes
  // waiting, and the next paint has to catch up with them all. The colour step sets bytes of
  // colours 1, 2 and 3, which the earlier steps put on the screen; byte 765 belongs to colour 255,
  // which no pixel holds yet, but Take still has to report it.
  const Step steps[] = {
      {"the first frame, all black", [](Frame&) {}, true, true},
      {"the same again", [](Frame&) {}, false, true},
      {"the first pixel", [](Frame& f) { f.pixels[0] = 1; }, true, false},
      {"pixels either side of a run's edge", [](Frame& f) { f.pixels[31] = f.pixels[32] = 2; }, true, false},
      {"the last pixel, painted with the two before", [](Frame& f) { f.pixels[63999] = 3; }, true, true},
      {"colours the screen shows", [](Frame& f) { f.dac[3] = 63, f.dac[7] = 20, f.dac[11] = 9; }, true, true},
      {"a colour no pixel shows", [](Frame& f) { f.dac[765] = 1; }, true, true},
      {"a pixel changed", [](Frame& f) { f.pixels[1000] = 1; }, true, false},
      {"and changed back before a paint", [](Frame& f) { f.pixels[1000] = 0; }, true, true},
      {"pixels and colours at once", [](Frame& f) { f.pixels[40000] = 200, f.dac[600] = 42; }, true, true},
      {"every pixel", [](Frame& f) { for (size_t i = 0; i < f.pixels.size(); ++i) f.pixels[i] = static_cast<uint8_t>(i * 7); }, true, true},
  };
  PageFrame page;
  Frame frame;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(frame);
    EXPECT_EQ(page.Take(frame.pixels.data(), frame.dac.data()), step.changed);
    // Shown gives one block of memory: the pixels first, then the colour bytes right behind them.
    EXPECT_EQ(std::memcmp(page.Shown(), frame.pixels.data(), PageFrame::kPixels), 0);
    EXPECT_EQ(std::memcmp(page.Shown() + PageFrame::kPixels, frame.dac.data(), PageFrame::kColourBytes), 0);
    if (!step.paint) continue;
    const uint32_t* canvas = page.Paint();
    EXPECT_EQ(std::vector<uint32_t>(canvas, canvas + PageFrame::kPixels), CanvasOf(frame));
  }
}

}  // namespace
