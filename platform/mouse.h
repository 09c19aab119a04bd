// The mouse driver behind software interrupt 33h.
#pragma once

#include <cstdint>

namespace pc {

struct MouseRegisters {
  uint16_t AX = 0;
  uint16_t BX = 0;
  uint16_t CX = 0;
  uint16_t DX = 0;
};

constexpr uint16_t kMouseReset = 0x00;        // AX = FFFFh back: driver installed
constexpr uint16_t kMouseButtons = 0x03;      // BX bits 0/1/2 = left/right/middle
constexpr uint16_t kMouseMotion = 0x0B;       // CX, DX = signed mickeys since last read

// Raises interrupt 33h with the registers in the record and stores all four
// registers back into it. One mickey is one screen pixel.
void MouseInterrupt(MouseRegisters& regs);

}  // namespace pc
