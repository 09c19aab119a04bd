// Sprites for games: part of an image (a frame of a sprite sheet), an image
// mirrored, an image through a colour table, and a rectangle copied from
// one page to another. Each draws into the selected page, clipped to the
// clip rectangle as VekPutImage is; transparent: colour 0 of the image
// leaves the page as it was. Rectangles take their corners in any order.
#pragma once

#include <cstdint>

#include "kit/vek2.h"

// The image's rectangle (x1, y1)..(x2, y2) with its top-left pixel at (x, y);
// what of the rectangle lies outside the image draws nothing.
void VekPutImagePart(const uint8_t* image, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                     int16_t x, int16_t y, bool transparent);
// The image mirrored left to right (horizontal) and/or top to bottom
// (vertical), its top-left corner at (x, y).
void VekPutImageFlipped(const uint8_t* image, int16_t x, int16_t y, bool horizontal,
                        bool vertical, bool transparent);
// Every pixel p drawn as table[p] (256 entries): flashes, team colours.
// Transparency goes by the image's colour, before the table.
void VekPutImageMapped(const uint8_t* image, int16_t x, int16_t y, const uint8_t* table,
                       bool transparent);
// The rectangle (x1, y1)..(x2, y2) of page `from` to (x, y) of the selected
// page; the same page may be both, overlapping. What lies outside the source
// page copies nothing.
void VekCopyRect(uint8_t from, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x,
                 int16_t y);
