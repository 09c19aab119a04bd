// The editor's keys. None of them is shown on the screen; --help lists them.
//
// Keys come the way the console gives them: a character, Ctrl+letter as the
// control character 1..26, and the keys that type nothing as 0 followed by
// a code. Shift and Ctrl are read from the BIOS shift flags.
#pragma once

#include <cstdint>

enum class EditorCommand {
  None,
  Undo,          // Ctrl+Z
  Redo,          // Ctrl+Y, Ctrl+Shift+Z
  Quit,          // Ctrl+Q
  Save,          // S, Ctrl+S
  NewTile,       // N
  Fill,          // F
  Copy,          // C
  Paste,         // P
  PreviousTile,  // -, PgUp
  NextTile,      // +, =, PgDn
  ScrollUp,      // the arrow keys: one cell
  ScrollDown,
  ScrollLeft,
  ScrollRight,
  CopyCells,     // Ctrl+C: the rectangle of cells
  CutCells,      // Ctrl+X
  PasteCells,    // Ctrl+V
  Overview,      // O: the overview shown or hidden
  Resize,        // R: the map's size chosen with the arrow keys
};

// A key from the console: a character, or character 0 and the code after it.
struct ConsoleKey {
  char Character = 0;
  char Code = 0;
};

// shiftFlags: the BIOS shift flags when the key was taken.
EditorCommand CommandForKey(ConsoleKey key, uint8_t shiftFlags);

// Takes the next key waiting in the console's buffer. Only looks when one is
// waiting, so a pass of the editor costs the input script no tick for it.
bool NextWaitingKey(ConsoleKey& key);
// Throws away the keys waiting (the colour picker takes none).
void DropWaitingKeys();

// Whether a shift key, or a Ctrl key, is held now.
bool ShiftHeld();
bool CtrlHeld();
