// The editor's pointer picture (ARROW.VKI) on any file: LoadPointer, then
// the pointer shown, moved about and hidden. The bytes after the image
// block give the hotspot (two signed bytes) and then the places it moves to
// (x and y bytes, scaled onto the screen). Hiding the pointer must give back
// the screen exactly as it was, and nothing is written outside a block.
#include "fuzz/fuzz_machine.h"
#include "fuzz/page.h"
#include "kit/vek2.h"
#include "tiledit/mouse.h"

namespace {

constexpr uint8_t kBackground = 0xA5;
constexpr size_t kMaxMoves = 64;

int16_t Scaled(uint8_t byte, int extent) { return static_cast<int16_t>(byte * (extent - 1) / 255); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshMachine();
  MouseReset();  // forgets the pointer of the last input, whose blocks are back
  const std::string& name = fuzz::InputFile(data, size, "ARROW.VKI");
  uint8_t* page = fuzz::DrawingPage(kBackground);
  Pages[0] = page;  // the pointer always draws on page 0
  VekSelPage(0);

  size_t block = size;
  if (size >= 4) {
    const int32_t width = fuzz::Word(data);
    const int32_t height = fuzz::Word(data + 2);
    if (width > 0 && height > 0) block = static_cast<size_t>(width * height + 4);
  }
  int16_t hotX = 0, hotY = 0;
  if (block + 2 <= size) {
    hotX = static_cast<int8_t>(data[block]);
    hotY = static_cast<int8_t>(data[block + 1]);
  }
  bool loaded = false;
  if (!fuzz::Returns([&] { loaded = LoadPointer(name, hotX, hotY); })) return 0;
  if (!loaded) return 0;

  ShowPointer();
  for (size_t at = block + 2, moves = 0; at + 2 <= size && moves < kMaxMoves; at += 2, ++moves) {
    MouseX = Scaled(data[at], 320);
    MouseY = Scaled(data[at + 1], 200);
    MovePointer();
  }
  HidePointer();
  for (int i = 0; i < kPageSize; ++i) {
    if (page[i] != kBackground) fuzz::Finding("hiding the pointer left the screen changed");
  }
  return 0;
}
