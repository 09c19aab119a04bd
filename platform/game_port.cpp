/*
 * Times a joystick's one-shots against the machine's clock, so that a game counting loops until a
 * bit falls measures the stick. A write stores the present time; a later read compares the time
 * passed with the run length worked out from each axis's position at that moment. Held buttons and
 * taps are kept in separate arrays that input sets. Port reads and the BIOS call show both as one
 * state and then clear the taps.
 */
#include "platform/game_port.h"

#include <algorithm>

#include "platform/machine.h"

namespace pc {

namespace {

constexpr uint64_t kOneShotBaseMicros = 24;
constexpr uint64_t kMicrosPerKiloOhm = 11;
constexpr int kMaxKiloOhms = 100;
constexpr uint64_t kReadMicros = 1;  // what a port read costs in virtual time
constexpr int kAxisSpan = kAxisMax - kAxisMin;

int Button(PadButton button) { return static_cast<int>(button); }

}  // namespace

void JoystickInterrupt(JoystickRegisters& regs) {
  devices::GamePort& port = TheMachine().game_port;
  if (regs.AX >> 8 != kBiosJoystick) return;
  TheMachine().Service();
  if (regs.DX == 0) {
    regs.AX = port.ButtonBits();
    port.ButtonTapsSeen();
    return;
  }
  if (regs.DX != 1) return;
  uint16_t* const out[kPadAxes] = {&regs.AX, &regs.BX, &regs.CX, &regs.DX};
  // DX chose this branch and is overwritten last, with axis 3, so nothing after the loop can test
  // it. Subtracting kAxisMin gives 0..65535 and the shift keeps the top byte: at rest, 32768 >> 8
  // is 128.
  for (int axis = 0; axis < kPadAxes; ++axis) {
    *out[axis] = static_cast<uint16_t>((port.AxisValue(axis) - kAxisMin) >> 8);
  }
  port.DpadTapsSeen();
}

namespace devices {

uint64_t GamePort::OneShotMicros(int value) {
  const int64_t kiloOhmsTimesSpan = int64_t{value - kAxisMin} * kMaxKiloOhms;
  // The division comes last so that no fraction is lost early: at rest 32768 * 100 * 11 / 65535 is
  // 550, which makes 574 with the base. The upper end gives 1124.
  return kOneShotBaseMicros + static_cast<uint64_t>(kiloOhmsTimesSpan) * kMicrosPerKiloOhm / kAxisSpan;
}

void GamePort::Out(uint16_t /*port*/, uint8_t /*value*/) {
  fired_at_ = machine_.Now();
  fired_ = true;
}

uint8_t GamePort::In(uint16_t /*port*/) {
  machine_.Service();
  // When headless, the read itself moves the clock on, so a loop that polls the port brings the
  // one-shots to their end.
  if (machine_.Headless()) machine_.PassTime(kReadMicros);
  uint8_t bits = ButtonBits();
  if (fired_) {
    const uint64_t elapsed = machine_.Now() - fired_at_;
    for (int axis = 0; axis < kPadAxes; ++axis) {
      if (elapsed < OneShotMicros(AxisValue(axis))) bits = static_cast<uint8_t>(bits | 1u << axis);
    }
  }
  // Every read shows the buttons; a tapped d-pad is seen once the one-shots
  // it lengthens have run out, so a game's counting loop measures it whole.
  ButtonTapsSeen();
  if ((bits & 0x0F) == 0) DpadTapsSeen();
  return bits;
}

void GamePort::Button(PadButton button, bool down) {
  if (button < PadButton::count) held_[pc::Button(button)] = down;
}

void GamePort::Tap(PadButton button) {
  if (button < PadButton::count) tapped_[pc::Button(button)] = true;
}

void GamePort::ButtonTapsSeen() {
  for (int b = 0; b < kPortButtons; ++b) tapped_[b] = false;
}

void GamePort::DpadTapsSeen() {
  for (int b = kPortButtons; b < pc::Button(PadButton::count); ++b) tapped_[b] = false;
}

bool GamePort::Down(PadButton button) const { return held_[pc::Button(button)] || tapped_[pc::Button(button)]; }

void GamePort::Axis(int axis, int value) {
  if (axis >= 0 && axis < kPadAxes) axes_[axis] = std::clamp(value, kAxisMin, kAxisMax);
}

int GamePort::AxisValue(int axis) const {
  // The d-pad overrides the stick, and left wins over right when both are down, as up does over
  // down.
  if (axis == 0 && Down(PadButton::left)) return kAxisMin;
  if (axis == 0 && Down(PadButton::right)) return kAxisMax;
  if (axis == 1 && Down(PadButton::up)) return kAxisMin;
  if (axis == 1 && Down(PadButton::down)) return kAxisMax;
  return axes_[axis];
}

uint8_t GamePort::ButtonBits() const {
  uint8_t bits = 0xF0;
  for (int b = 0; b < kPortButtons; ++b) {
    if (Down(static_cast<PadButton>(b))) bits = static_cast<uint8_t>(bits & ~(0x10u << b));
  }
  return bits;
}

}  // namespace devices
}  // namespace pc
