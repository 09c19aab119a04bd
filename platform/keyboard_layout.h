// The US keyboard layout: which character each typing key gives, plain and
// with Shift, and which key types a character.
#pragma once

#include "platform/keyboard_controller.h"

namespace pc::devices {

struct KeyCharacters {
  char plain = 0;    // 0: the key types nothing
  char shifted = 0;
  bool letter = false;  // Caps Lock swaps the two
};

// The main block's keys, Space, Escape and the keypad's "*", "-", "+".
KeyCharacters TypedBy(uint8_t make_code);

struct TypingKey {
  KeyId key = 0;  // 0: no key types the character
  bool shift = false;
};

TypingKey KeyTyping(char character);

}  // namespace pc::devices
