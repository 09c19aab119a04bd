// The adapter's colour table through the DAC ports, the retrace wait and the
// fade step.
#include "kit/fatal.h"
#include "kit/vek2.h"
#include "platform/vga.h"

namespace {

// The caller passes its own name so that the message points at the public routine that was given
// null.
void RequirePalette(const void* palette, const char* routine) {
  if (palette == nullptr) {
    vek2::FatalError(vek2::kProgrammingError,
                     std::string("Invalid pointer in function ") + routine + ".");
  }
}

}  // namespace

void VekWaitRetrace() { pc::WaitForRetraceStart(); }

void VekSetPalette(const uint8_t* palette) {
  RequirePalette(palette, "VekSetPalette");
  VekWaitRetrace();
  // The index is set once; the DAC steps to the next entry after every third data byte, so the
  // loop runs through the whole table.
  pc::OutPortB(pc::kDacWriteIndex, 0);
  for (int i = 0; i < kPaletteSize; ++i) pc::OutPortB(pc::kDacData, palette[i]);
}

void VekGetPalette(uint8_t* palette) {
  RequirePalette(palette, "VekGetPalette");
  VekWaitRetrace();
  pc::OutPortB(pc::kDacReadIndex, 0);
  for (int i = 0; i < kPaletteSize; ++i) palette[i] = pc::InPortB(pc::kDacData);
}

void VekSetColor(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  // No retrace wait here, unlike VekSetPalette; a caller changing colours mid-picture calls
  // VekWaitRetrace itself.
  pc::OutPortB(pc::kDacWriteIndex, index);
  pc::OutPortB(pc::kDacData, red);
  pc::OutPortB(pc::kDacData, green);
  pc::OutPortB(pc::kDacData, blue);
}

void VekGetColor(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue) {
  pc::OutPortB(pc::kDacReadIndex, index);
  red = pc::InPortB(pc::kDacData);
  green = pc::InPortB(pc::kDacData);
  blue = pc::InPortB(pc::kDacData);
}

// Only the buffer changes, so each step needs a VekSetPalette to show; a component of 63 reaches 0
// after 63 calls.
void VekFadeOutPalette(uint8_t* palette) {
  RequirePalette(palette, "VekFadeOutPalette");
  for (int i = 0; i < kPaletteSize; ++i) {
    // Without the test a 0 would wrap to 255.
    if (palette[i] != 0) --palette[i];
  }
}
