// The editor's keys as the console gives them.
#include "tiledit/keys.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

using namespace pc::console;

constexpr uint8_t kNone = 0;
constexpr uint8_t kShift = pc::kShiftLeft;
constexpr uint8_t kCtrl = pc::kShiftCtrl;

// The key holds a character and a key code: {26, 0} is a character, {0, kKeyPageUp} a key without
// one. The Shift and Ctrl state comes separately in flags.
struct KeyCase {
  const char* name;
  ConsoleKey key;
  uint8_t flags;
  EditorCommand command;
};

// Ctrl with a letter arrives as the letter's place in the alphabet, so Ctrl+Z is 26 and Ctrl+C is
// 3. Shift doesn't change that code: Ctrl+Z and Ctrl+Shift+Z are both 26, and the flags alone tell
// Undo from Redo. The plain letter with Ctrl held has to give the same command as the control
// code. Ctrl also separates two meanings of one letter: 'c' copies the tile without it and cells
// with it, so a lookup that ignored the flags would mix them up.
TEST(EditorKeys, EachKeyGivesItsCommand) {
  const KeyCase cases[] = {
      {"Ctrl+Z", {26, 0}, kCtrl, EditorCommand::Undo},
      {"Ctrl+Shift+Z", {26, 0}, kCtrl | kShift, EditorCommand::Redo},
      {"Ctrl+right Shift+Z", {26, 0}, kCtrl | pc::kShiftRight, EditorCommand::Redo},
      {"Ctrl+Y", {25, 0}, kCtrl, EditorCommand::Redo},
      {"Ctrl+Q", {17, 0}, kCtrl, EditorCommand::Quit},
      {"z with Ctrl held", {'z', 0}, kCtrl, EditorCommand::Undo},
      {"Z with Ctrl and Shift held", {'Z', 0}, kCtrl | kShift, EditorCommand::Redo},
      {"s", {'s', 0}, kNone, EditorCommand::Save},
      {"S", {'S', 0}, kShift, EditorCommand::Save},
      {"Ctrl+S", {19, 0}, kCtrl, EditorCommand::Save},
      {"n", {'n', 0}, kNone, EditorCommand::NewTile},
      {"f", {'f', 0}, kNone, EditorCommand::Fill},
      {"c", {'c', 0}, kNone, EditorCommand::Copy},
      {"p", {'p', 0}, kNone, EditorCommand::Paste},
      {"-", {'-', 0}, kNone, EditorCommand::PreviousTile},
      {"+", {'+', 0}, kShift, EditorCommand::NextTile},
      {"= (+ without Shift)", {'=', 0}, kNone, EditorCommand::NextTile},
      {"PgUp", {0, kKeyPageUp}, kNone, EditorCommand::PreviousTile},
      {"PgDn", {0, kKeyPageDown}, kNone, EditorCommand::NextTile},
      {"Up", {0, kKeyUp}, kNone, EditorCommand::ScrollUp},
      {"Down", {0, kKeyDown}, kNone, EditorCommand::ScrollDown},
      {"Left", {0, kKeyLeft}, kNone, EditorCommand::ScrollLeft},
      {"Right", {0, kKeyRight}, kNone, EditorCommand::ScrollRight},
      {"Ctrl+C", {3, 0}, kCtrl, EditorCommand::CopyCells},
      {"Ctrl+X", {24, 0}, kCtrl, EditorCommand::CutCells},
      {"Ctrl+V", {22, 0}, kCtrl, EditorCommand::PasteCells},
      {"c with Ctrl held", {'c', 0}, kCtrl, EditorCommand::CopyCells},
      {"o", {'o', 0}, kNone, EditorCommand::Overview},
      {"O", {'O', 0}, kShift, EditorCommand::Overview},
      {"r", {'r', 0}, kNone, EditorCommand::Resize},
      {"q alone doesn't quit", {'q', 0}, kNone, EditorCommand::None},
      {"Escape", {27, 0}, kNone, EditorCommand::None},
      {"z alone", {'z', 0}, kNone, EditorCommand::None},
      {"F1", {0, kKeyF1}, kNone, EditorCommand::None},
  };
  for (const KeyCase& c : cases) {
    // EXPECT lets the loop go on after a mismatch, and the streamed name tells which row failed.
    EXPECT_EQ(CommandForKey(c.key, c.flags), c.command) << c.name;
  }
}

}  // namespace
