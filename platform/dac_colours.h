// The colours the DAC holds after power-on and a mode 13h switch.
#pragma once

#include <cstdint>

namespace pc::devices {

// Fills 768 six-bit values: the 16 text colours, a ramp of 16 greys, nine
// rings of 24 hues (three brightnesses times three saturations) and 8 blacks.
void FillPowerOnColours(uint8_t* table);

}  // namespace pc::devices
