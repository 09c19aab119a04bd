// The user's terminal as the console's mirror: ANSI colours, clearing and
// cursor moves on a terminal; only the text, in order, when piped. Text in
// the console's default colours (light grey on black) is written in the
// terminal's own colours, so a light theme stays light; other colours are
// set as they are. The terminal's colours are restored on every way out,
// also when a signal ends the program.
#pragma once

#include <cstdint>

namespace pc::devices {

class Terminal {
 public:
  // columns: the terminal's width; 0 asks the terminal.
  void Reset(bool ansi, int columns = 0);
  void Put(char c, uint8_t attr);
  void Clear(uint8_t attr);
  // from_row is where the cursor stood. Piped, a move down becomes the line
  // ends that lead there, and a move up starts a fresh line.
  void MoveTo(int column, int row, int from_row);
  void Bell();
  void Flush();
  void Restore();  // the terminal's own colours again, at power-off

 private:
  void SetAttr(uint8_t attr);
  void FlushSpaces();

  bool ansi_ = false;
  int width_ = 80;       // the terminal's columns
  bool asked_width_ = true;
  int column_ = 1;       // where the console's cursor is, from 1
  int held_spaces_ = 0;  // spaces past the terminal's right edge, not written yet
  uint8_t held_attr_ = 0;
  bool at_line_start_ = true;  // piped: the last character written was a line end
  int shown_attr_ = -1;  // the attribute the terminal is set to; -1: unknown
};

}  // namespace pc::devices
