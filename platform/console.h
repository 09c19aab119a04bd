// The runtime's text console and keyboard: an 80 x 25 screen of characters
// and attributes, mirrored to the terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace pc::console {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr char kBell = '\a';

// What ReadKey gives for the keys that type no letter.
constexpr char kKeyBackspace = 8;
constexpr char kKeyTab = 9;
constexpr char kKeyEnter = 13;
constexpr char kKeyEscape = 27;
// Ctrl with a letter gives its control character: Ctrl+A 1 .. Ctrl+Z 26.
constexpr char kCtrlA = 1;
constexpr char kCtrlZ = 26;

// The keys that type nothing give kKeyExtended first and then one of these
// codes at the next ReadKey (their set-1 scan codes, F11 and F12 apart).
constexpr char kKeyExtended = 0;
constexpr char kKeyHome = 71;
constexpr char kKeyUp = 72;
constexpr char kKeyPageUp = 73;
constexpr char kKeyLeft = 75;
constexpr char kKeyRight = 77;
constexpr char kKeyEnd = 79;
constexpr char kKeyDown = 80;
constexpr char kKeyPageDown = 81;
constexpr char kKeyInsert = 82;
constexpr char kKeyDelete = 83;
constexpr char kKeyF1 = 59;  // F1..F10 give 59..68
constexpr char kKeyF10 = 68;
constexpr char kKeyF11 = static_cast<char>(133);
constexpr char kKeyF12 = static_cast<char>(134);

void ClrScr();                     // clear in the current colours, cursor to 1, 1
void TextColor(uint8_t colour);    // foreground 0..15
void TextBackground(uint8_t colour);  // background 0..7
void GotoXY(int column, int row);  // from 1
int WhereX();
int WhereY();

// Writes text at the cursor, wrapping at column 80 and scrolling at the
// bottom. A BEL character sounds the bell (BEL to standard output) and takes
// no place on the screen.
void Write(std::string_view text);
void WriteLn(std::string_view text = {});

// Reads a line from standard input, at most 255 characters; end of input
// reads as an empty line.
std::string ReadLn();
// Whether the line ReadLn read last was longer, and so cut.
bool LastLineCut();

// Keys typed into the window and the script's key commands. A key-pressed
// test is one tick of the input script.
bool KeyPressed();
char ReadKey();
// Whether a key is waiting, looked at without a tick: a loop that polls the
// mouse every pass can take keys too and its script still sees one tick a
// pass.
bool KeyWaiting();

// The screen model, for the text dump and for tests.
char ScreenChar(int column, int row);
uint8_t ScreenAttr(int column, int row);  // background x 16 + foreground

}  // namespace pc::console

namespace pc::devices {

// The console as the machine holds it: the screen model, mirrored to the
// terminal. Key input is the keyboard's (platform/keyboard.h).
class Console {
 public:
  explicit Console(bool ansi);  // ansi: standard output is a terminal

  void ClrScr();
  void TextColor(uint8_t colour);
  void TextBackground(uint8_t colour);
  void GotoXY(int column, int row);
  int WhereX() const { return column_; }
  int WhereY() const { return row_; }
  void Write(std::string_view text);
  void WriteLn(std::string_view text);
  std::string ReadLn();
  bool LastLineCut() const { return line_cut_; }
  char ScreenChar(int column, int row) const;
  uint8_t ScreenAttr(int column, int row) const;

  // A mode switch empties the screen; the terminal keeps what it shows.
  void ClearModel();
  // The 80 x 25 characters as 25 lines, and beside them (path + ".attr")
  // the attributes as two hex digits each.
  bool WriteTextDump(const std::string& path) const;
  void Flush() { terminal_.Flush(); }
  void RestoreTerminal() { terminal_.Restore(); }

 private:
  static constexpr uint8_t kDefaultAttr = 0x07;  // light grey on black
  static constexpr int kCells = console::kColumns * console::kRows;

  static int Cell(int column, int row) { return (row - 1) * console::kColumns + (column - 1); }
  void ScrollUp();
  void LineFeed();
  void PutModel(char c);

  std::array<char, kCells> chars_{};
  std::array<uint8_t, kCells> attrs_{};
  int column_ = 1;  // from 1
  int row_ = 1;
  uint8_t attr_ = kDefaultAttr;
  bool line_cut_ = false;
  Terminal terminal_;
};

}  // namespace pc::devices
