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
  // from_row is where the cursor stood: piped, a move down becomes line ends.
  void MoveTo(int column, int row, int from_row);
  // The cursor wrapped past the last column: piped, that is a line end.
  void Wrapped();
  void Bell();
  void Flush();
  void Restore();  // the terminal's own colours again, at power-off

 private:
  void SetAttr(uint8_t attr);

  bool ansi_ = false;
  int shown_attr_ = -1;  // the attribute the terminal is set to; -1: unknown
};

}  // namespace pc::devices
