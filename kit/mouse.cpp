// The game mouse: the driver's position and buttons (function 3) after its
// motion counters (function 0Bh), which is where the input script ticks.
#include "kit/mouse.h"

#include "platform/machine.h"
#include "platform/mouse.h"

namespace {

uint8_t held = 0;     // the buttons at the last read
uint8_t clicked = 0;  // buttons that went down since they were asked for

// The driver's buttons and position; each button that went down since the
// last read is marked.
pc::MouseRegisters ReadButtons() {
  pc::MouseRegisters regs;
  regs.AX = pc::kMouseButtons;
  pc::MouseInterrupt(regs);
  const auto now = static_cast<uint8_t>(regs.BX & (kVekMouseLeft | kVekMouseRight | kVekMouseMiddle));
  clicked = static_cast<uint8_t>(clicked | (now & ~held));
  held = now;
  return regs;
}

void PowerOnState() {
  held = 0;
  clicked = 0;
}
[[maybe_unused]] const bool kPowerOnStateRegistered = pc::RegisterPowerOnReset(PowerOnState);

}  // namespace

void VekMouse(int16_t& x, int16_t& y, uint8_t& buttons) {
  pc::MouseRegisters motion;
  motion.AX = pc::kMouseMotion;
  pc::MouseInterrupt(motion);
  const pc::MouseRegisters regs = ReadButtons();
  x = static_cast<int16_t>(regs.CX);
  y = static_cast<int16_t>(regs.DX);
  buttons = held;
}

bool VekMouseClicked(uint8_t button) {
  ReadButtons();
  const bool went = (clicked & button) != 0;
  clicked = static_cast<uint8_t>(clicked & ~button);
  return went;
}
