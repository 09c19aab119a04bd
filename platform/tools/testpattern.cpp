// vek2-testpattern: switches to mode 13h and shows the DAC's 256 colours as
// bars with a frame around the screen and a cross through it, until a key is
// pressed, the window is closed, or a few seconds have passed.
#include <cstdint>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/vga.h"

namespace {

constexpr int kShowSeconds = 5;
constexpr uint8_t kFrameColour = 15;  // white in the power-on colours
constexpr int kBarsTop = 20;
constexpr int kBarsBottom = 179;
constexpr int kRows = 4;  // four rows of 64 bars, one per DAC entry

void Plot(uint8_t* screen, int x, int y, uint8_t colour) { screen[y * pc::kScreenWidth + x] = colour; }

void DrawPattern(uint8_t* screen) {
  int row_height = (kBarsBottom - kBarsTop + 1) / kRows;
  for (int y = kBarsTop; y <= kBarsBottom; ++y) {
    int row = (y - kBarsTop) / row_height;
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      Plot(screen, x, y, static_cast<uint8_t>(row * 64 + x / 5));
    }
  }
  for (int x = 0; x < pc::kScreenWidth; ++x) {
    Plot(screen, x, 0, kFrameColour);
    Plot(screen, x, pc::kScreenHeight - 1, kFrameColour);
  }
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    Plot(screen, 0, y, kFrameColour);
    Plot(screen, pc::kScreenWidth - 1, y, kFrameColour);
  }
  // A diagonal in each top corner shows whether the picture is the right
  // way round and its pixels square.
  for (int i = 1; i < kBarsTop - 1; ++i) {
    Plot(screen, i, i, kFrameColour);
    Plot(screen, pc::kScreenWidth - 1 - i, i, kFrameColour);
  }
}

int TestPattern(int, char**) {
  pc::BiosSetVideoMode(pc::kModeGraphics);
  DrawPattern(pc::DisplayMemory());
  for (int frame = 0; frame < kShowSeconds * pc::kRefreshRate; ++frame) {
    pc::WaitForRetraceStart();
    if (pc::console::KeyPressed() || pc::CloseRequested()) break;
  }
  while (pc::console::KeyPressed()) pc::console::ReadKey();
  pc::BiosSetVideoMode(pc::kModeText);
  pc::console::WriteLn("VEK2 test pattern: done.");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::Run(argc, argv, TestPattern); }
