#include "platform/terminal.h"

#include <cstdio>

namespace pc::devices {
namespace {

// The adapter numbers colours blue, green, red; ANSI numbers red, green, blue.
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void Terminal::Reset(bool ansi) {
  ansi_ = ansi;
  shown_attr_ = -1;
  at_line_start_ = true;
}

void Terminal::SetAttr(uint8_t attr) {
  if (!ansi_ || attr == shown_attr_) return;
  int foreground = attr & 0x0F;
  int background = (attr >> 4) & 0x07;
  int fg_code = (foreground < 8 ? 30 : 90) + kAnsiOf[foreground & 7];
  std::printf("\x1b[0;%d;%dm", fg_code, 40 + kAnsiOf[background]);
  shown_attr_ = attr;
}

void Terminal::Put(char c, uint8_t attr) {
  if (c != '\n' && c != '\r') SetAttr(attr);
  std::fputc(c, stdout);
  at_line_start_ = c == '\n';
}

void Terminal::Clear(uint8_t attr) {
  if (!ansi_) return;
  SetAttr(attr);
  std::fputs("\x1b[2J\x1b[H", stdout);
}

void Terminal::MoveTo(int column, int row, int from_row) {
  if (ansi_) {
    std::printf("\x1b[%d;%dH", row, column);
    return;
  }
  // A pipe has no cursor. A move to a lower row reads as the line ends that
  // would have brought the text there; text written after a move back up
  // starts a line of its own.
  if (row > from_row) {
    for (int r = from_row; r < row; ++r) std::fputc('\n', stdout);
    at_line_start_ = true;
  } else if (row < from_row && !at_line_start_) {
    std::fputc('\n', stdout);
    at_line_start_ = true;
  }
}

void Terminal::Bell() {
  std::fputc('\a', stdout);
  std::fflush(stdout);
}

void Terminal::Flush() { std::fflush(stdout); }

void Terminal::Restore() {
  if (ansi_ && shown_attr_ != -1) std::fputs("\x1b[0m", stdout);
  shown_attr_ = -1;
  std::fflush(stdout);
}

}  // namespace pc::devices
