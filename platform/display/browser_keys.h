// The page's keys as the PC's: a KeyboardEvent's code names the key's
// position (as it sits on a US keyboard), which is the key of the keyboard
// controller.
#pragma once

#include <string_view>

#include "platform/keyboard_controller.h"

namespace pc::display {

// 0 for the keys a PC's keyboard doesn't have.
devices::KeyId PcKeyOfCode(std::string_view code);

}  // namespace pc::display
