// The mouse for games, through the mouse driver (interrupt 33h): where the
// pointer is on the 320 x 200 screen and which buttons are down. The kit
// draws no pointer; a game draws its own where VekMouse says.
#pragma once

#include <cstdint>

constexpr uint8_t kVekMouseLeft = 1;    // bits of the buttons
constexpr uint8_t kVekMouseRight = 2;
constexpr uint8_t kVekMouseMiddle = 4;

// The pointer's position and the buttons held (a click shorter than a frame
// shows once). Call it once a frame: headless, that is the input script's
// tick.
void VekMouse(int16_t& x, int16_t& y, uint8_t& buttons);
// Whether the button (kVekMouseLeft, ...) went down since it was last asked
// for.
bool VekMouseClicked(uint8_t button);
