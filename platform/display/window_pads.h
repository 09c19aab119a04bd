// The window's game controllers as the machine's game pad: SDL's controller
// buttons and sticks become pc::PadButton presses and axis positions
// (platform/game_port.h). Controllers plugged in while the window is open
// are taken too.
#pragma once

#include <SDL.h>

#include "platform/display/backend.h"

namespace pc::display {

// Starts SDL's controllers; without them the window simply has none.
void StartPads();
// Hands a controller event to the machine. True when it was one.
bool PassPadEvent(const SDL_Event& event, Host& host);

}  // namespace pc::display
