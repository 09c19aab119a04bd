#include "platform/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/signals.h"

namespace pc::devices {
namespace {

// The adapter numbers colours blue, green, red; ANSI numbers red, green, blue.
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t kDefaultAttr = 0x07;  // light grey on black: the terminal's own colours
constexpr int kConsoleColumns = 80;
constexpr char kOwnColours[] = "\x1b[0m";

// Whether a signal's clean-up has to give the terminal its colours back.
volatile sig_atomic_t colours_set = 0;

void RestoreOnSignal() {
  if (colours_set) (void)!::write(STDOUT_FILENO, kOwnColours, sizeof kOwnColours - 1);
}

int TerminalWidth() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kConsoleColumns;
}

}  // namespace

void Terminal::Reset(bool ansi, int columns) {
  ansi_ = ansi;
  shown_attr_ = -1;
  at_line_start_ = true;
  column_ = 1;
  held_spaces_ = 0;
  width_ = columns > 0 ? columns : ansi ? TerminalWidth() : kConsoleColumns;
  asked_width_ = columns == 0;
  if (ansi) OnDeadlySignal(RestoreOnSignal);
}

void Terminal::SetAttr(uint8_t attr) {
  if (!ansi_ || attr == shown_attr_) return;
  if (attr == kDefaultAttr) {
    std::fputs(kOwnColours, stdout);
  } else {
    int foreground = attr & 0x0F;
    int background = (attr >> 4) & 0x07;
    int fg_code = (foreground < 8 ? 30 : 90) + kAnsiOf[foreground & 7];
    std::printf("\x1b[0;%d;%dm", fg_code, 40 + kAnsiOf[background]);
  }
  shown_attr_ = attr;
  colours_set = attr != kDefaultAttr;
}

// Spaces held back past the terminal's right edge are written after all
// when more text follows them on the row.
void Terminal::FlushSpaces() {
  if (held_spaces_ == 0) return;
  SetAttr(held_attr_);
  for (; held_spaces_ > 0; --held_spaces_) std::fputc(' ', stdout);
}

void Terminal::Put(char c, uint8_t attr) {
  if (c == '\n' || c == '\r') {
    held_spaces_ = 0;  // the row's padding ends here: the terminal never wraps for it
    column_ = 1;
    std::fputc(c, stdout);
    at_line_start_ = c == '\n';
    return;
  }
  if (c == '\b') {
    if (column_ > 1) --column_;
  } else if (ansi_ && column_ > width_ && c == ' ' && (held_spaces_ == 0 || attr == held_attr_)) {
    // A terminal narrower than the console: a row padded with spaces to its
    // end (the report bar) is cut at the terminal's edge instead of wrapping.
    ++held_spaces_;
    held_attr_ = attr;
    if (++column_ > kConsoleColumns) {
      column_ = 1;
      held_spaces_ = 0;
    }
    return;
  } else {
    FlushSpaces();
    if (++column_ > kConsoleColumns) column_ = 1;
  }
  SetAttr(attr);
  std::fputc(c, stdout);
  at_line_start_ = false;
}

void Terminal::Clear(uint8_t attr) {
  if (!ansi_) return;
  held_spaces_ = 0;
  column_ = 1;
  if (asked_width_) width_ = TerminalWidth();  // it may have been resized
  SetAttr(attr);
  std::fputs("\x1b[2J\x1b[H", stdout);
}

void Terminal::MoveTo(int column, int row, int from_row) {
  held_spaces_ = 0;
  column_ = column;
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
  held_spaces_ = 0;
  if (ansi_ && shown_attr_ != -1 && shown_attr_ != kDefaultAttr) std::fputs(kOwnColours, stdout);
  shown_attr_ = -1;
  colours_set = 0;
  std::fflush(stdout);
}

}  // namespace pc::devices
