// The editor's keys.
#include "tiledit/keys.h"

#include "platform/console.h"

namespace {

// Scan codes of the keys that type nothing.
constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanPageUp = 73;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanDown = 80;
constexpr uint8_t kScanPageDown = 81;

constexpr char Ctrl(char letter) { return static_cast<char>(letter - 'a' + 1); }

EditorCommand CommandForScan(uint8_t scan) {
  switch (scan) {
    case kScanUp: return EditorCommand::ScrollUp;
    case kScanDown: return EditorCommand::ScrollDown;
    case kScanLeft: return EditorCommand::ScrollLeft;
    case kScanRight: return EditorCommand::ScrollRight;
    case kScanPageUp: return EditorCommand::PreviousTile;
    case kScanPageDown: return EditorCommand::NextTile;
    default: return EditorCommand::None;
  }
}

}  // namespace

EditorCommand CommandForKey(ConsoleKey key, uint8_t shiftFlags) {
  if (key.Character == 0) return CommandForScan(key.Scan);
  char c = key.Character;
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // A letter that comes with Ctrl held is taken as its control character.
  if ((shiftFlags & kCtrlFlag) != 0 && c >= 'a' && c <= 'z') c = Ctrl(c);
  const bool shift = (shiftFlags & (kLeftShiftFlag | kRightShiftFlag)) != 0;
  switch (c) {
    case Ctrl('z'): return shift ? EditorCommand::Redo : EditorCommand::Undo;
    case Ctrl('y'): return EditorCommand::Redo;
    case Ctrl('q'): return EditorCommand::Quit;
    case Ctrl('s'):
    case 's': return EditorCommand::Save;
    case 'n': return EditorCommand::NewTile;
    case 'f': return EditorCommand::Fill;
    case 'c': return EditorCommand::Copy;
    case 'p': return EditorCommand::Paste;
    case '-': return EditorCommand::PreviousTile;
    case '+':
    case '=': return EditorCommand::NextTile;
    default: return EditorCommand::None;
  }
}

bool NextWaitingKey(ConsoleKey& key) {
  if (!pc::console::KeyWaiting()) return false;
  key = {pc::console::ReadKey(), 0};
  if (key.Character == 0 && pc::console::KeyWaiting())
    key.Scan = static_cast<uint8_t>(pc::console::ReadKey());
  return true;
}

void DropWaitingKeys() {
  while (pc::console::KeyWaiting()) pc::console::ReadKey();
}

// Until the machine's keyboard reports keys held down, only the keys typed
// reach the editor, and no shift key is ever held.
uint8_t ShiftFlags() { return 0; }

bool ShiftHeld() { return (ShiftFlags() & (kLeftShiftFlag | kRightShiftFlag)) != 0; }
