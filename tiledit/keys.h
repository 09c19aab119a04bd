// The editor's keys. None of them is shown on the screen; --help lists them.
//
// Keys come the way the console gives them: a character, Ctrl+letter as the
// control character 1..26, and the keys that type nothing as 0 followed by
// their scan code. Shift and Ctrl are read from the BIOS shift flags.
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
};

// A key from the console: a character, or character 0 and a scan code.
struct ConsoleKey {
  char Character = 0;
  uint8_t Scan = 0;
};

// The BIOS shift flags' bits.
constexpr uint8_t kRightShiftFlag = 0x01;
constexpr uint8_t kLeftShiftFlag = 0x02;
constexpr uint8_t kCtrlFlag = 0x04;
constexpr uint8_t kAltFlag = 0x08;

EditorCommand CommandForKey(ConsoleKey key, uint8_t shiftFlags);

// Takes the next key waiting in the console's buffer. Only looks when one is
// waiting, so a pass of the editor costs the input script no tick for it.
bool NextWaitingKey(ConsoleKey& key);
// Throws away the keys waiting (the colour picker takes none).
void DropWaitingKeys();

// The BIOS shift flags now, and whether a shift key is held.
uint8_t ShiftFlags();
bool ShiftHeld();
