// VEK2: a graphics kit for 320 x 200, 256-colour games in mode 13h.
//
// State and pages, clipping and primitives, palette and the default palette
// table, images and the .VKI file. The text writer is in text.h.
#pragma once

#include <cstdint>
#include <string>

#include "kit/palette_block.h"  // kPaletteSize

// ---- State (process-wide, single instance) --------------------------------

constexpr int kPageSize = pc::kDisplaySize;  // 320 bytes a row, 200 rows
constexpr uint8_t kMaxPages = 8;

// An image block (kit/image_block.h): width and height (signed 16-bit
// little-endian), then W x H colour bytes row by row. An image variable is a
// VekImage& that an operation fills in.
using VekImage = uint8_t*;

extern uint8_t ScreenPalette[kPaletteSize];  // colours read back by VekOpen
extern uint8_t* Pages[kMaxPages + 1];        // [0] is the display memory
extern uint8_t DefaultPalette[kPaletteSize];
extern uint8_t PageCount;
extern int16_t ClipX1, ClipY1, ClipX2, ClipY2;
extern uint8_t CurrentPage;
extern uint8_t* CurrentPageBase;

extern const uint8_t DefaultPaletteTable[kPaletteSize];

// ---- Video mode and pages --------------------------------------------------

bool VekOpen(uint8_t count);           // mode 13h, count virtual pages; false: memory short
void VekClose();                       // text mode 3, pages freed
void VekSelPage(uint8_t page);         // all drawing goes to this page
uint8_t VekGetPage();                  // the selected page
void VekShowPage();                    // copy the selected page to the screen
void VekErrorTitle(const std::string& heading);  // text screen with the report bar
std::string VekIntToStr(int32_t n);    // decimal text

// ---- Clipping and primitives ----------------------------------------------

void VekSetClip(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void VekClear(uint8_t colour);         // whole page, clip ignored
void VekPutPixel(int16_t x, int16_t y, uint8_t colour);
void VekHLine(int16_t x1, int16_t x2, int16_t y, uint8_t colour);
void VekVLine(int16_t y1, int16_t y2, int16_t x, uint8_t colour);
void VekBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
void VekFilledBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t outline, uint8_t fill);
void VekLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);

// ---- Palette ----------------------------------------------------------------

void VekSetPalette(const uint8_t* palette);  // waits for a retrace, 768 bytes
void VekGetPalette(uint8_t* palette);        // waits for a retrace, 768 bytes
void VekSetColor(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void VekGetColor(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue);
void VekWaitRetrace();                       // until the next retrace starts
bool VekLoadPalette(const std::string& name, uint8_t* palette);  // ".PAL" rule
void VekFadeOutPalette(uint8_t* palette);    // one step towards black

// ---- Images -------------------------------------------------------------------

bool VekGetImage(VekImage& image, int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool allocate);
void VekPutImage(const uint8_t* image, int16_t x, int16_t y, bool transparent);
void VekLoadImage(VekImage& image, const std::string& name);  // ".VKI" rule
void VekDeAllocImage(VekImage& image);
int16_t VekImageWidth(const uint8_t* image);   // its size in pixels
int16_t VekImageHeight(const uint8_t* image);
// Sprites from sheets, mirrored and through a colour table: kit/sprite.h.
