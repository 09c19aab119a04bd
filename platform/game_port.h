// The PC's game port at 201h and the BIOS joystick service (int 15h, 84h).
//
// A write to 201h fires the port's four one-shots. Bits 0-3 of a read are
// 1 while the one-shot of axis 0-3 (joystick A x, A y, B x, B y) still runs:
// 24 microseconds plus 11 for each kilo-ohm of the stick's potentiometer,
// 0 to 100 kilo-ohms from one end to the other, about 574 microseconds at
// the centre. A DOS game counts its loops until a bit falls. Bits 4-7 are the
// buttons (A1, A2, B1, B2), 0 while held.
//
// A modern pad reaches the port as a four-button pad of that time did: its
// A, B, X and Y are the four buttons, its left stick axes 0 and 1, its right
// stick axes 2 and 3, and the d-pad drives axes 0 and 1 to their ends while
// it is held.
#pragma once

#include <cstdint>

#include "platform/ports.h"

namespace pc {

constexpr uint16_t kGamePort = 0x201;
constexpr int kPadAxes = 4;
constexpr int kPortButtons = 4;

// The pad's buttons as the window, the page and the input script name them.
enum class PadButton : uint8_t { a, b, x, y, up, down, left, right, count };

// Stick positions: -32768 (left, up) .. 32767 (right, down), 0 at rest.
constexpr int kAxisMin = -32768;
constexpr int kAxisMax = 32767;

struct JoystickRegisters {
  uint16_t AX = 0;
  uint16_t BX = 0;
  uint16_t CX = 0;
  uint16_t DX = 0;
};
constexpr uint8_t kBiosJoystick = 0x84;  // AH; DX = 0: the buttons, DX = 1: the axes

// Interrupt 15h with AH = 84h. DX = 0: bits 4-7 of AL are the port's button
// bits (0 while held). DX = 1: AX, BX, CX and DX are axes 0 to 3, 0..255
// from one end to the other (128 at rest).
void JoystickInterrupt(JoystickRegisters& regs);

class Machine;

namespace devices {

class GamePort final : public PortDevice {
 public:
  explicit GamePort(Machine& machine) : machine_(machine) {}

  void Out(uint16_t port, uint8_t value) override;
  uint8_t In(uint16_t port) override;

  // Input from the window's controllers, the page's gamepads or the script.
  void Button(PadButton button, bool down);
  void Axis(int axis, int value);
  // Pressed and released between two reads: the next read that shows it sees it held.
  void Tap(PadButton button);

  // Axis 0..3 as the port sees it, d-pad included: kAxisMin..kAxisMax.
  int AxisValue(int axis) const;
  uint8_t ButtonBits() const;  // bits 4-7 of the port, 0 while held
  // A read takes only the taps it shows: the buttons' bits (a port read or
  // the BIOS's DX = 0), the d-pad on the axes (the one-shots, or DX = 1).
  void ButtonTapsSeen();
  void DpadTapsSeen();
  // How long the one-shot runs for a stick at this position.
  static uint64_t OneShotMicros(int value);

 private:
  Machine& machine_;
  int axes_[kPadAxes] = {};
  bool held_[static_cast<int>(PadButton::count)] = {};
  bool tapped_[static_cast<int>(PadButton::count)] = {};
  bool Down(PadButton button) const;
  uint64_t fired_at_ = 0;
  bool fired_ = false;
};

}  // namespace devices
}  // namespace pc
