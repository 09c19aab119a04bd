// The kit's built-in palette: the 16 text-mode colours, then fifteen groups
// of the same hues at other brightness levels, greys at positions 0, 7, 8
// and 15 of each group.
#include "kit/vek2.h"

const uint8_t DefaultPaletteTable[kPaletteSize] = {
#include "kit/default_palette_values.inc"
};
