// The window's keys as the PC's: an SDL key event, by the key's position
// (as it sits on a US keyboard), becomes the key of the keyboard controller.
#pragma once

#include <SDL.h>

#include "platform/display/backend.h"
#include "platform/keyboard_controller.h"

namespace pc::display {

// 0 for the keys a PC's keyboard doesn't have.
devices::KeyId PcKey(SDL_Scancode position);

// Hands a key event to the machine; a held key's repeated events are the
// keyboard's auto-repeat. True when it was a PC key.
bool PassKey(const SDL_KeyboardEvent& event, Host& host);

}  // namespace pc::display
