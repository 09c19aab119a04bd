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

class Machine;

namespace devices {

// The driver as the machine holds it. It keeps its own pointer position,
// clamped to the screen, and counts motion in mickeys (one per screen pixel)
// until the program reads the counters.
class Mouse {
 public:
  explicit Mouse(Machine& machine) : machine_(machine) {}

  void Interrupt(MouseRegisters& regs);

  // Input from the window or the script.
  void MoveTo(int x, int y);         // the pointer should reach (x, y)
  void Mickeys(int dx, int dy);      // exactly these motion counts
  void Button(int button, bool down);  // 0 left, 1 right, 2 middle
  void StepInside();                 // a pointer on an edge of the screen steps one pixel inside

 private:
  Machine& machine_;
  int x_ = 0;
  int y_ = 0;
  int32_t motion_x_ = 0;
  int32_t motion_y_ = 0;
  uint16_t buttons_ = 0;  // bit 0 left, bit 1 right, bit 2 middle
  uint16_t pressed_ = 0;  // buttons that went down since the last status read
};

}  // namespace devices
}  // namespace pc
