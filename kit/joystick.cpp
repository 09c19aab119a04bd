// The pad through the BIOS joystick service: the buttons' bits (0 while
// held) and the axes' readings, 0..255 with 128 at rest.
#include "kit/joystick.h"

namespace {

constexpr int kCentre = 128;
constexpr int kPushed = 96;  // a stick this far from the centre counts as the d-pad held

uint16_t Axis(int axis) {
  pc::JoystickRegisters regs;
  regs.AX = pc::kBiosJoystick << 8;
  regs.DX = 1;
  pc::JoystickInterrupt(regs);
  const uint16_t values[] = {regs.AX, regs.BX, regs.CX, regs.DX};
  return values[axis];
}

}  // namespace

bool VekPadHeld(pc::PadButton button) {
  switch (button) {
    case pc::PadButton::up:
      return Axis(1) < kCentre - kPushed;
    case pc::PadButton::down:
      return Axis(1) > kCentre + kPushed;
    case pc::PadButton::left:
      return Axis(0) < kCentre - kPushed;
    case pc::PadButton::right:
      return Axis(0) > kCentre + kPushed;
    case pc::PadButton::count:
      return false;
    default:
      break;
  }
  pc::JoystickRegisters regs;
  regs.AX = pc::kBiosJoystick << 8;
  regs.DX = 0;
  pc::JoystickInterrupt(regs);
  return (regs.AX & (0x10u << static_cast<int>(button))) == 0;
}

void VekPadStick(int stick, int& x, int& y) {
  if (stick < 0 || stick > 1) {
    x = y = 0;
    return;
  }
  pc::JoystickRegisters regs;
  regs.AX = pc::kBiosJoystick << 8;
  regs.DX = 1;
  pc::JoystickInterrupt(regs);
  const uint16_t values[] = {regs.AX, regs.BX, regs.CX, regs.DX};
  x = values[2 * stick] - kCentre;
  y = values[2 * stick + 1] - kCentre;
}
