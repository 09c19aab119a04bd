// The user's terminal as the console's mirror: ANSI colours, clearing and
// cursor moves on a terminal; only the text, in order, when piped.
#pragma once

#include <cstdint>

namespace pc::devices {

class Terminal {
 public:
  void Reset(bool ansi);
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

  bool ansi_ = false;
  bool at_line_start_ = true;  // piped: the last character written was a line end
  int shown_attr_ = -1;  // the attribute the terminal is set to; -1: unknown
};

}  // namespace pc::devices
