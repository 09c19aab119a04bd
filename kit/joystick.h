// The game pad for games, read as DOS games read the PC's game port: through
// the BIOS joystick service (int 15h, 84h), fed by a controller in the
// window, a gamepad on the web page, or the input script (paddown a, axis 0
// -32768, ...). The port has four buttons and four axes: A, B, X and Y are
// its buttons, the left stick its axes 0 and 1, the right stick 2 and 3, and
// the d-pad drives the left stick's axes to their ends.
#pragma once

#include <cstdint>

#include "platform/game_port.h"  // pc::PadButton

// Whether the button is held: pc::PadButton::a .. y, or up, down, left and
// right, which are the left stick pushed most of its way.
bool VekPadHeld(pc::PadButton button);
// Stick 0 (left) or 1 (right): -128 (left, up) .. 127 (right, down), 0 at
// rest.
void VekPadStick(int stick, int& x, int& y);
