// The editor's keys.
#include "tiledit/keys.h"

#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

using namespace pc::console;

// Takes lower-case letters only: 'c' is 2 past 'a' and gives the control character 3. It is
// constexpr so that it can form case labels.
constexpr char Ctrl(char letter) { return static_cast<char>(letter - 'a' + kCtrlA); }

EditorCommand CommandForCode(char code) {
  switch (code) {
    case kKeyUp: return EditorCommand::ScrollUp;
    case kKeyDown: return EditorCommand::ScrollDown;
    case kKeyLeft: return EditorCommand::ScrollLeft;
    case kKeyRight: return EditorCommand::ScrollRight;
    case kKeyPageUp: return EditorCommand::PreviousTile;
    case kKeyPageDown: return EditorCommand::NextTile;
    default: return EditorCommand::None;
  }
}

}  // namespace

EditorCommand CommandForKey(ConsoleKey key, uint8_t shiftFlags) {
  // The shift flags play no part for these keys; the code alone decides.
  if (key.Character == kKeyExtended) return CommandForCode(key.Code);
  char c = key.Character;
  // Capitals are folded first so that Shift or Caps Lock doesn't matter and the Ctrl step has one
  // range to test. 'C' with Ctrl held becomes 'c', then 3, and means CopyCells instead of Copy.
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // A letter that comes with Ctrl held is taken as its control character.
  if ((shiftFlags & pc::kShiftCtrl) != 0 && c >= 'a' && c <= 'z') c = Ctrl(c);
  // Taken from the flags because the folding above has lost the letter's case.
  const bool shift = (shiftFlags & (pc::kShiftLeft | pc::kShiftRight)) != 0;
  switch (c) {
    case Ctrl('z'): return shift ? EditorCommand::Redo : EditorCommand::Undo;
    case Ctrl('y'): return EditorCommand::Redo;
    case Ctrl('q'): return EditorCommand::Quit;
    case Ctrl('c'): return EditorCommand::CopyCells;
    case Ctrl('x'): return EditorCommand::CutCells;
    case Ctrl('v'): return EditorCommand::PasteCells;
    case Ctrl('s'):
    case 's': return EditorCommand::Save;
    case 'n': return EditorCommand::NewTile;
    case 'f': return EditorCommand::Fill;
    case 'c': return EditorCommand::Copy;
    case 'p': return EditorCommand::Paste;
    case 'o': return EditorCommand::Overview;
    case 'r': return EditorCommand::Resize;
    case '-': return EditorCommand::PreviousTile;
    case '+':
    case '=': return EditorCommand::NextTile;
    default: return EditorCommand::None;
  }
}

bool NextWaitingKey(ConsoleKey& key) {
  if (!KeyWaiting()) return false;
  key = {ReadKey(), 0};
  // Both halves are taken in one call; a code left in the buffer would be read as a character next
  // time. If none is waiting yet, Code stays 0.
  if (key.Character == kKeyExtended && KeyWaiting()) key.Code = ReadKey();
  return true;
}

void DropWaitingKeys() {
  while (KeyWaiting()) ReadKey();
}

// Reads the flags at the moment of the call, unlike CommandForKey, which uses those it is handed.
bool CtrlHeld() { return (pc::BiosShiftFlags() & pc::kShiftCtrl) != 0; }

bool ShiftHeld() { return (pc::BiosShiftFlags() & (pc::kShiftLeft | pc::kShiftRight)) != 0; }
