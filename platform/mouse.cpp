// The interrupt 33h mouse driver. It keeps its own pointer position, clamped
// to the screen, and counts motion in mickeys (one per screen pixel) until
// the program reads the counters.
#include "platform/mouse.h"

#include <algorithm>

#include "platform/devices.h"
#include "platform/vga.h"

namespace pc {
namespace {

constexpr uint16_t kDriverInstalled = 0xFFFF;
constexpr uint16_t kButtonCount = 3;

struct MouseDriver {
  int x = 0;
  int y = 0;
  int32_t motion_x = 0;
  int32_t motion_y = 0;
  uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  uint16_t pressed = 0;  // buttons that went down since the last status read
};

MouseDriver driver;

uint16_t TakeCounter(int32_t& counter) {
  int32_t value = std::clamp<int32_t>(counter, INT16_MIN, INT16_MAX);
  counter = 0;
  return static_cast<uint16_t>(static_cast<int16_t>(value));
}

}  // namespace

void MouseInterrupt(MouseRegisters& regs) {
  switch (regs.AX) {
    case kMouseReset:
      driver.x = driver.y = 0;
      driver.motion_x = driver.motion_y = 0;
      regs.AX = kDriverInstalled;
      regs.BX = kButtonCount;
      break;
    case kMouseButtons:
      devices::Service();
      // A click shorter than the time between two reads still shows once.
      regs.BX = driver.buttons | driver.pressed;
      driver.pressed = 0;
      regs.CX = static_cast<uint16_t>(driver.x);
      regs.DX = static_cast<uint16_t>(driver.y);
      break;
    case kMouseMotion:
      devices::InputTick(devices::TickKind::mouse);
      regs.CX = TakeCounter(driver.motion_x);
      regs.DX = TakeCounter(driver.motion_y);
      break;
    default:
      break;  // functions this driver doesn't offer leave the registers alone
  }
}

namespace devices {

void ResetMouse() { driver = MouseDriver{}; }

void MouseMoveTo(int x, int y) {
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
  driver.motion_x += x - driver.x;
  driver.motion_y += y - driver.y;
  driver.x = x;
  driver.y = y;
}

void MouseMickeys(int dx, int dy) {
  driver.motion_x += dx;
  driver.motion_y += dy;
  driver.x = std::clamp(driver.x + dx, 0, kScreenWidth - 1);
  driver.y = std::clamp(driver.y + dy, 0, kScreenHeight - 1);
}

void MouseButton(int button, bool down) {
  uint16_t bit = static_cast<uint16_t>(1u << button);
  if (down) {
    driver.buttons |= bit;
    driver.pressed |= bit;
  } else {
    driver.buttons &= static_cast<uint16_t>(~bit);
  }
}

}  // namespace devices
}  // namespace pc
