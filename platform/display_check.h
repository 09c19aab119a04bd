// Whether the program will be able to open its window. A program that asks
// questions before it goes into graphics mode checks first, so a user
// without a display isn't asked for nothing.
#pragma once

namespace pc {

// Ends the program with the same one-line message and status as opening the
// window would, when no window can be opened. Headless: does nothing.
void CheckDisplay();

}  // namespace pc
