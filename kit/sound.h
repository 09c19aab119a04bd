// VEK2's sound: a tone on the PC speaker.
#pragma once

#include <cstdint>

// The speaker plays a square wave of hz until VekToneOff or the next tone.
// The timer gives 19 Hz at the lowest (lower is played as 19 Hz); 0 is
// silence.
void VekToneOn(uint16_t hz);
void VekToneOff();
