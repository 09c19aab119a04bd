/*
 * Translates both ways between make codes and US-layout characters, from one list of typing keys.
 * The list is expanded at compile time into a table indexed by make code, which TypedBy reads
 * directly. KeyTyping searches the list itself, so the order of its rows decides which key is
 * chosen for a character that occurs twice.
 */
#include "platform/keyboard_layout.h"

#include <array>

#include "platform/console.h"
#include "platform/scan_codes.h"

namespace pc::devices {
namespace {

struct Entry {
  uint8_t code;
  char plain;
  char shifted;
};

constexpr Entry kTypingKeys[] = {
    {scan::kEscape, console::kKeyEscape, console::kKeyEscape},
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {scan::kMinus, '-', '_'}, {scan::kEquals, '=', '+'},
    {scan::kBackspace, console::kKeyBackspace, console::kKeyBackspace},
    {scan::kTab, console::kKeyTab, console::kKeyTab},
    {scan::kQ, 'q', 'Q'}, {scan::kW, 'w', 'W'}, {scan::kE, 'e', 'E'}, {scan::kR, 'r', 'R'},
    {scan::kT, 't', 'T'}, {scan::kY, 'y', 'Y'}, {scan::kU, 'u', 'U'}, {scan::kI, 'i', 'I'},
    {scan::kO, 'o', 'O'}, {scan::kP, 'p', 'P'},
    {scan::kLeftBracket, '[', '{'}, {scan::kRightBracket, ']', '}'},
    {scan::kEnter, console::kKeyEnter, console::kKeyEnter},
    {scan::kA, 'a', 'A'}, {scan::kS, 's', 'S'}, {scan::kD, 'd', 'D'}, {scan::kF, 'f', 'F'},
    {scan::kG, 'g', 'G'}, {scan::kH, 'h', 'H'}, {scan::kJ, 'j', 'J'}, {scan::kK, 'k', 'K'},
    {scan::kL, 'l', 'L'},
    {scan::kSemicolon, ';', ':'}, {scan::kApostrophe, '\'', '"'}, {scan::kBackquote, '`', '~'},
    {scan::kBackslash, '\\', '|'},
    {scan::kZ, 'z', 'Z'}, {scan::kX, 'x', 'X'}, {scan::kC, 'c', 'C'}, {scan::kV, 'v', 'V'},
    {scan::kB, 'b', 'B'}, {scan::kN, 'n', 'N'}, {scan::kM, 'm', 'M'},
    {scan::kComma, ',', '<'}, {scan::kPeriod, '.', '>'}, {scan::kSlash, '/', '?'},
    {scan::kKeypadStar, '*', '*'}, {scan::kSpace, ' ', ' '},
    {scan::kKeypadMinus, '-', '-'}, {scan::kKeypadPlus, '+', '+'},
};

constexpr bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

using Table = std::array<KeyCharacters, scan::kCodeCount>;

constexpr Table MakeTable() {
  Table table{};
  for (const Entry& entry : kTypingKeys) {
    // Only a plain a to z counts as a letter, so Caps Lock swaps q and Q but leaves 1 and ! alone.
    // Codes without a row keep their zeros and type nothing.
    table[entry.code] = {entry.plain, entry.shifted, IsLetter(entry.plain)};
  }
  return table;
}

constexpr Table kTable = MakeTable();

}  // namespace

KeyCharacters TypedBy(uint8_t make_code) {
  // The bound check lets a caller pass any byte: one beyond the table types nothing.
  return make_code < scan::kCodeCount ? kTable[make_code] : KeyCharacters{};
}

// The main block comes first in the table, so "-", "+" and "*" are typed
// with the keys a typist uses, not the keypad's.
TypingKey KeyTyping(char character) {
  if (character == 0) return {};
  for (const Entry& entry : kTypingKeys) {
    // Plain is tested before shifted, so a key that gives the same character both ways, such as
    // Space, is reported without Shift.
    if (entry.plain == character) return {entry.code, false};
    // For '*', the row of code 0x09 matches here as Shift+8 before the search reaches the keypad's
    // star.
    if (entry.shifted == character) return {entry.code, true};
  }
  return {};
}

}  // namespace pc::devices
