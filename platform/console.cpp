// The text console: an 80 x 25 screen model of characters and attributes,
// mirrored to standard output (with ANSI sequences on a terminal, as plain
// text in order when piped).
#include "platform/console.h"

#include <unistd.h>

#include <array>
#include <cstdio>

#include "platform/devices.h"
#include "platform/terminal.h"

namespace pc::console {
namespace {

constexpr uint8_t kDefaultAttr = 0x07;  // light grey on black
constexpr int kMaxLine = 255;

struct Screen {
  std::array<char, kColumns * kRows> chars{};
  std::array<uint8_t, kColumns * kRows> attrs{};
  int column = 1;  // from 1
  int row = 1;
  uint8_t attr = kDefaultAttr;
};

Screen screen;
devices::Terminal terminal;

int Cell(int column, int row) { return (row - 1) * kColumns + (column - 1); }

void ClearModel() {
  screen.chars.fill(' ');
  screen.attrs.fill(screen.attr);
  screen.column = 1;
  screen.row = 1;
}

void ScrollUp() {
  std::copy(screen.chars.begin() + kColumns, screen.chars.end(), screen.chars.begin());
  std::copy(screen.attrs.begin() + kColumns, screen.attrs.end(), screen.attrs.begin());
  std::fill(screen.chars.end() - kColumns, screen.chars.end(), ' ');
  std::fill(screen.attrs.end() - kColumns, screen.attrs.end(), screen.attr);
}

void LineFeed() {
  if (screen.row == kRows) {
    ScrollUp();
  } else {
    ++screen.row;
  }
}

void PutModel(char c) {
  switch (c) {
    case '\r':
      screen.column = 1;
      return;
    case '\n':  // a line end, as WriteLn writes it
      screen.column = 1;
      LineFeed();
      return;
    case '\b':
      if (screen.column > 1) --screen.column;
      return;
    default:
      break;
  }
  int cell = Cell(screen.column, screen.row);
  screen.chars[cell] = c;
  screen.attrs[cell] = screen.attr;
  if (++screen.column > kColumns) {
    screen.column = 1;
    LineFeed();
  }
}

}  // namespace

void ClrScr() {
  ClearModel();
  terminal.Clear(screen.attr);
}

void TextColor(uint8_t colour) {
  screen.attr = static_cast<uint8_t>((screen.attr & 0xF0) | (colour & 0x0F));
}

void TextBackground(uint8_t colour) {
  screen.attr = static_cast<uint8_t>((screen.attr & 0x0F) | ((colour & 0x07) << 4));
}

void GotoXY(int column, int row) {
  // Like the runtime, a position off the screen is ignored.
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  const int from_row = screen.row;
  screen.column = column;
  screen.row = row;
  terminal.MoveTo(column, row, from_row);
}

int WhereX() { return screen.column; }
int WhereY() { return screen.row; }

void Write(std::string_view text) {
  for (char c : text) {
    if (c == kBell) {
      terminal.Bell();
      continue;
    }
    PutModel(c);
    terminal.Put(c, screen.attr);
  }
}

void WriteLn(std::string_view text) {
  Write(text);
  Write("\n");
  terminal.Flush();
}

std::string ReadLn() {
  terminal.Flush();
  std::string line;
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') {
    if (line.size() < kMaxLine) line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // The typed answer stands on the screen as the user typed it; the terminal
  // (or the pipe) already has it, so only the model takes the echo.
  for (char ch : line) PutModel(ch);
  PutModel('\n');
  return line;
}

char ScreenChar(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return ' ';
  return screen.chars[Cell(column, row)];
}

uint8_t ScreenAttr(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return 0;
  return screen.attrs[Cell(column, row)];
}

}  // namespace pc::console

namespace pc::devices {

void ResetConsole() {
  console::screen = console::Screen{};
  console::ClearModel();
  console::terminal.Reset(isatty(STDOUT_FILENO) != 0);
}

void ClearScreenModel() { console::ClearModel(); }

void FlushConsole() { console::terminal.Flush(); }

void RestoreTerminal() { console::terminal.Restore(); }

bool WriteTextDump(const std::string& path) {
  std::FILE* text = std::fopen(path.c_str(), "wb");
  std::FILE* attrs = std::fopen((path + ".attr").c_str(), "wb");
  bool ok = text && attrs;
  for (int row = 1; ok && row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      std::fputc(console::ScreenChar(column, row), text);
      std::fprintf(attrs, "%02X", console::ScreenAttr(column, row));
    }
    std::fputc('\n', text);
    std::fputc('\n', attrs);
  }
  if (text && std::fclose(text) != 0) ok = false;
  if (attrs && std::fclose(attrs) != 0) ok = false;
  return ok;
}

}  // namespace pc::devices
