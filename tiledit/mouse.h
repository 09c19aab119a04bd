// The mouse unit: the driver behind interrupt 33h, a pointer position of our
// own on the 320 x 200 screen and a software pointer drawn on page 0 with
// save-under.
#pragma once

#include <cstdint>
#include <string>

#include "kit/vek2.h"
#include "platform/mouse.h"

extern int16_t MouseX;
extern int16_t MouseY;
extern bool MouseLeft;
extern bool MouseRight;
extern bool MouseMiddle;
extern bool PointerVisible;
extern pc::MouseRegisters MouseRegs;
extern VekImage PointerImage;
extern VekImage PointerBackground;
extern int16_t HotX, HotY;
extern int16_t SavedX, SavedY;
extern bool PointerLoaded;

void MouseReset();    // driver reset; pointer at (0, 0), nothing loaded or shown
void MousePoll();     // reads motion and buttons, moves the pointer
void ShowPointer();   // these three always draw on page 0
void HidePointer();
void MovePointer();
// Loads the pointer picture and sets its hotspot. False when the heap could
// not hold both images.
bool LoadPointer(const std::string& fileName, int16_t hotX, int16_t hotY);
