// The runtime's text console and keyboard: an 80 x 25 screen of characters
// and attributes, mirrored to the terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc::console {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr char kBell = '\a';

// What ReadKey gives for the keys that type no letter.
constexpr char kKeyBackspace = 8;
constexpr char kKeyTab = 9;
constexpr char kKeyEnter = 13;
constexpr char kKeyEscape = 27;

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

// Keys typed into the window and the script's key commands. A key-pressed
// test is one tick of the input script.
bool KeyPressed();
char ReadKey();

// The screen model, for the text dump and for tests.
char ScreenChar(int column, int row);
uint8_t ScreenAttr(int column, int row);  // background x 16 + foreground

}  // namespace pc::console
