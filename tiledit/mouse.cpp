// The mouse unit and its software pointer.
#include "tiledit/mouse.h"

#include <algorithm>
#include <cstdint>

#include "kit/image_block.h"

int16_t MouseX = 0;
int16_t MouseY = 0;
bool MouseLeft = false;
bool MouseRight = false;
bool MouseMiddle = false;
bool PointerVisible = false;
pc::MouseRegisters MouseRegs;
VekImage PointerImage = nullptr;
VekImage PointerBackground = nullptr;
int16_t HotX = 0, HotY = 0;
int16_t SavedX = 0, SavedY = 0;
bool PointerLoaded = false;

namespace {

constexpr int kMaxX = 319;
constexpr int kMaxY = 199;
constexpr uint16_t kLeftBit = 1;
constexpr uint16_t kRightBit = 2;
constexpr uint16_t kMiddleBit = 4;

void MouseCall() { pc::MouseInterrupt(MouseRegs); }

int16_t Clamp(int value, int high) {
  if (value < 0) return 0;
  if (value > high) return static_cast<int16_t>(high);
  return static_cast<int16_t>(value);
}

bool PointerUsable() {
  return PointerLoaded && PointerImage != nullptr && PointerBackground != nullptr;
}

// Where a picture of extent pixels starts when it should start at position:
// kept so that its far edge is still a 16-bit coordinate. Past that the
// capture would measure another rectangle than the background block holds
// (a picture some 32500 pixels wide, or a hotspot far off) and write beyond
// the block.
int16_t PlaceWithin16Bits(int position, int16_t extent) {
  return static_cast<int16_t>(std::clamp(position, int{INT16_MIN}, INT16_MAX - extent + 1));
}

// Captures the screen under the pointer's new place and draws the pointer.
void DrawAtMouse() {
  const int16_t w = vek2::ImageWidth(PointerImage);
  const int16_t h = vek2::ImageHeight(PointerImage);
  SavedX = PlaceWithin16Bits(MouseX - HotX, w);
  SavedY = PlaceWithin16Bits(MouseY - HotY, h);
  VekGetImage(PointerBackground, SavedX, SavedY, static_cast<int16_t>(SavedX + w - 1),
              static_cast<int16_t>(SavedY + h - 1), false);
  VekPutImage(PointerImage, SavedX, SavedY, true);
}

}  // namespace

void MouseReset() {
  MouseRegs.AX = pc::kMouseReset;
  MouseX = MouseY = 0;
  HotX = HotY = 0;
  MouseCall();
  MouseLeft = MouseRight = MouseMiddle = false;
  PointerVisible = false;
  PointerLoaded = false;
}

void MousePoll() {
  MouseRegs.AX = pc::kMouseMotion;
  MouseCall();
  const auto dx = static_cast<int16_t>(MouseRegs.CX);
  const auto dy = static_cast<int16_t>(MouseRegs.DX);
  // Clamped after each addition: motion beyond an edge is lost.
  if (dx != 0) MouseX = Clamp(MouseX + dx, kMaxX);
  if (dy != 0) MouseY = Clamp(MouseY + dy, kMaxY);
  MouseRegs.AX = pc::kMouseButtons;
  MouseCall();
  MouseLeft = (MouseRegs.BX & kLeftBit) != 0;
  MouseRight = (MouseRegs.BX & kRightBit) != 0;
  MouseMiddle = (MouseRegs.BX & kMiddleBit) != 0;
  if (dx != 0 || dy != 0) MovePointer();
}

void ShowPointer() {
  if (PointerVisible || !PointerUsable()) return;
  const uint8_t page = VekGetPage();
  VekSelPage(0);
  DrawAtMouse();
  PointerVisible = true;
  VekSelPage(page);
}

void HidePointer() {
  if (!PointerVisible || !PointerUsable()) return;
  const uint8_t page = VekGetPage();
  VekSelPage(0);
  VekPutImage(PointerBackground, SavedX, SavedY, false);
  PointerVisible = false;
  VekSelPage(page);
}

void MovePointer() {
  if (!PointerVisible || !PointerUsable()) return;
  const uint8_t page = VekGetPage();
  VekSelPage(0);
  VekPutImage(PointerBackground, SavedX, SavedY, false);
  DrawAtMouse();
  VekSelPage(page);
}

bool LoadPointer(const std::string& fileName, int16_t hotX, int16_t hotY) {
  if (PointerLoaded) {
    if (PointerImage != nullptr) VekDeAllocImage(PointerImage);
    if (PointerBackground != nullptr) VekDeAllocImage(PointerBackground);
  }
  // The kit leaves an image variable as it was when memory is short.
  PointerImage = nullptr;
  PointerBackground = nullptr;
  VekLoadImage(PointerImage, fileName);
  VekLoadImage(PointerBackground, fileName);
  PointerLoaded = true;
  HotX = hotX;
  HotY = hotY;
  return PointerImage != nullptr && PointerBackground != nullptr;
}
