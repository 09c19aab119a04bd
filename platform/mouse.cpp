// The interrupt 33h mouse driver.
#include "platform/mouse.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/vga.h"

namespace pc {

void MouseInterrupt(MouseRegisters& regs) { TheMachine().mouse.Interrupt(regs); }

namespace devices {
namespace {

constexpr uint16_t kDriverInstalled = 0xFFFF;
constexpr uint16_t kButtonCount = 3;

uint16_t TakeCounter(int32_t& counter) {
  int32_t value = std::clamp<int32_t>(counter, INT16_MIN, INT16_MAX);
  counter = 0;
  return static_cast<uint16_t>(static_cast<int16_t>(value));
}

}  // namespace

void Mouse::Interrupt(MouseRegisters& regs) {
  switch (regs.AX) {
    case kMouseReset:
      // The driver starts over: a click it kept for the next status read is
      // forgotten; a button held down stays down, as the hardware has it.
      x_ = y_ = 0;
      motion_x_ = motion_y_ = 0;
      pressed_ = 0;
      regs.AX = kDriverInstalled;
      regs.BX = kButtonCount;
      break;
    case kMouseButtons:
      machine_.Service();
      // A click shorter than the time between two reads still shows once.
      regs.BX = buttons_ | pressed_;
      pressed_ = 0;
      regs.CX = static_cast<uint16_t>(x_);
      regs.DX = static_cast<uint16_t>(y_);
      break;
    case kMouseMotion:
      machine_.InputTick(Machine::TickKind::mouse);
      regs.CX = TakeCounter(motion_x_);
      regs.DX = TakeCounter(motion_y_);
      break;
    default:
      break;  // functions this driver doesn't offer leave the registers alone
  }
}

void Mouse::MoveTo(int x, int y) {
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
  motion_x_ += x - x_;
  motion_y_ += y - y_;
  x_ = x;
  y_ = y;
}

void Mouse::Mickeys(int dx, int dy) {
  motion_x_ += dx;
  motion_y_ += dy;
  x_ = std::clamp(x_ + dx, 0, kScreenWidth - 1);
  y_ = std::clamp(y_ + dy, 0, kScreenHeight - 1);
}

void Mouse::StepInside() {
  MoveTo(std::clamp(x_, 1, kScreenWidth - 2), std::clamp(y_, 1, kScreenHeight - 2));
}

void Mouse::Button(int button, bool down) {
  uint16_t bit = static_cast<uint16_t>(1u << button);
  if (down) {
    buttons_ |= bit;
    pressed_ |= bit;
  } else {
    buttons_ &= static_cast<uint16_t>(~bit);
  }
}

}  // namespace devices
}  // namespace pc
