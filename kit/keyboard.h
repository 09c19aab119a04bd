// VEK2's keyboard for games: which keys are held right now, by scan code.
//
// VekInstallKeyboard puts the kit's handler on the keyboard interrupt. From
// then on HeldKeys[code] is true while the key with that make code is down
// (the names are in platform/scan_codes.h: pc::scan::kUp, kSpace, kEscape,
// ...; a grey arrow and the keypad key it stands in for share a code). The
// keys reach the console as well, so KeyPressed and ReadKey keep working. A program that never installs it sees no change.
#pragma once

#include <cstdint>

#include "platform/scan_codes.h"

extern bool HeldKeys[pc::scan::kCodeCount];

void VekInstallKeyboard();         // the kit's handler on interrupt 9
void VekRemoveKeyboard();          // the handler it replaced back, every flag cleared
bool VekKeyHeld(uint8_t code);     // HeldKeys[code]
bool VekKeyPressed(uint8_t code);  // went down since the last call for this code
// True once no more input will come: the window was closed, or the input
// script ran out (headless or in the window). A game that reads only keys
// ends on it.
bool VekCloseRequested();
