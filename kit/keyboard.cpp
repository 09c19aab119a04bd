// The kit's keyboard handler: one flag a scan code, set by the make code and
// cleared by the break code, and a mark for each key that went down. It
// hands every code on to the handler it replaced, the BIOS's by default.
#include "kit/keyboard.h"

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/vga.h"

bool HeldKeys[pc::scan::kCodeCount];

namespace {

bool pressed[pc::scan::kCodeCount];
pc::InterruptHandler replaced = nullptr;
bool after_prefix = false;

void Forget() {
  for (int code = 0; code < pc::scan::kCodeCount; ++code) {
    HeldKeys[code] = false;
    pressed[code] = false;
  }
  after_prefix = false;
}

// A new machine has the BIOS's handler on the keyboard interrupt again.
void PowerOnKeyboard() {
  replaced = nullptr;
  Forget();
}
[[maybe_unused]] const bool kPowerOnKeyboardRegistered = pc::RegisterPowerOnReset(PowerOnKeyboard);

void KitKeyboardHandler() {
  uint8_t code = pc::InPortB(pc::kKeyboardData);
  if (code == pc::scan::kExtendedPrefix) {
    after_prefix = true;
  } else {
    uint8_t make = static_cast<uint8_t>(code & ~pc::scan::kBreakBit);
    bool down = (code & pc::scan::kBreakBit) == 0;
    // Behind E0h, the shift codes are extras that some grey keys send
    // around themselves, not a shift key.
    bool fake_shift = after_prefix && (make == pc::scan::kLeftShift || make == pc::scan::kRightShift);
    after_prefix = false;
    if (!fake_shift) {
      if (down && !HeldKeys[make]) pressed[make] = true;  // auto-repeat doesn't press again
      HeldKeys[make] = down;
    }
  }
  if (replaced) replaced();
}

}  // namespace

void VekInstallKeyboard() {
  if (pc::GetIntVec(pc::kKeyboardInterrupt) == KitKeyboardHandler) return;
  Forget();
  replaced = pc::GetIntVec(pc::kKeyboardInterrupt);
  pc::SetIntVec(pc::kKeyboardInterrupt, KitKeyboardHandler);
}

void VekRemoveKeyboard() {
  if (pc::GetIntVec(pc::kKeyboardInterrupt) == KitKeyboardHandler) {
    pc::SetIntVec(pc::kKeyboardInterrupt, replaced);
  }
  replaced = nullptr;
  Forget();
}

bool VekKeyHeld(uint8_t code) { return code < pc::scan::kCodeCount && HeldKeys[code]; }

bool VekKeyPressed(uint8_t code) {
  if (code >= pc::scan::kCodeCount || !pressed[code]) return false;
  pressed[code] = false;
  return true;
}

bool VekCloseRequested() { return pc::InputEnded(); }
