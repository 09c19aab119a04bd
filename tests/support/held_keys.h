// Keys going down and up on the machine's keyboard controller, as the
// window or the script would move them.
#pragma once

#include "platform/keyboard_controller.h"
#include "platform/machine.h"

namespace vek2_test {

using pc::devices::Extended;
using pc::devices::KeyId;

inline void KeyDown(KeyId key) { pc::TheMachine().keyboard_controller.KeyDown(key); }
inline void KeyUp(KeyId key) { pc::TheMachine().keyboard_controller.KeyUp(key); }
inline void ReleaseAll() { pc::TheMachine().keyboard_controller.ReleaseAll(); }
inline bool KeyIsDown(KeyId key) { return pc::TheMachine().keyboard_controller.IsDown(key); }

}  // namespace vek2_test
