// The text console: an 80 x 25 screen model of characters and attributes,
// mirrored to standard output (with ANSI sequences on a terminal, as plain
// text in order when piped).
#include "platform/console.h"

#include <algorithm>
#include <cstdio>

#include "platform/files/replace.h"
#include "platform/machine.h"

namespace pc::console {

// These functions forward to the one console the machine holds, so all callers share its cursor,
// colours and screen model.
void ClrScr() { TheMachine().console.ClrScr(); }
void TextColor(uint8_t colour) { TheMachine().console.TextColor(colour); }
void TextBackground(uint8_t colour) { TheMachine().console.TextBackground(colour); }
void GotoXY(int column, int row) { TheMachine().console.GotoXY(column, row); }
int WhereX() { return TheMachine().console.WhereX(); }
int WhereY() { return TheMachine().console.WhereY(); }
void Write(std::string_view text) { TheMachine().console.Write(text); }
void WriteLn(std::string_view text) { TheMachine().console.WriteLn(text); }
std::string ReadLn() {
  // Must come before the read, which blocks in getchar until a line or the end of input arrives.
  TheMachine().AwaitLine();
  return TheMachine().console.ReadLn();
}
bool LastLineCut() { return TheMachine().console.LastLineCut(); }
char ScreenChar(int column, int row) { return TheMachine().console.ScreenChar(column, row); }
uint8_t ScreenAttr(int column, int row) { return TheMachine().console.ScreenAttr(column, row); }

}  // namespace pc::console

namespace pc::devices {
namespace {

constexpr int kMaxLine = 255;

// Positions count from 1. Cell does no checking of its own, so positions from callers pass through
// here before they index the arrays.
bool OnScreen(int column, int row) {
  return column >= 1 && column <= console::kColumns && row >= 1 && row <= console::kRows;
}

}  // namespace

Console::Console(bool ansi) {
  ClearModel();
  terminal_.Reset(ansi);
}

// Blanks take the current attribute, so a background chosen earlier fills the screen. The colours
// themselves stay as they are, and the terminal is not told.
void Console::ClearModel() {
  chars_.fill(' ');
  attrs_.fill(attr_);
  column_ = 1;
  row_ = 1;
}

void Console::ScrollUp() {
  constexpr auto kRow = static_cast<std::ptrdiff_t>(console::kColumns);
  // Source and destination overlap; copying forwards is right because the destination lies before
  // the source.
  std::copy(chars_.begin() + kRow, chars_.end(), chars_.begin());
  std::copy(attrs_.begin() + kRow, attrs_.end(), attrs_.begin());
  std::fill(chars_.end() - kRow, chars_.end(), ' ');
  std::fill(attrs_.end() - kRow, attrs_.end(), attr_);
}

void Console::LineFeed() {
  // On the last row the contents move up and the cursor stays on row 25.
  if (row_ == console::kRows) {
    ScrollUp();
  } else {
    ++row_;
  }
}

void Console::PutModel(char c) {
  switch (c) {
    case '\r':
      column_ = 1;
      return;
    case '\n':  // a line end, as WriteLn writes it
      column_ = 1;
      LineFeed();
      return;
    case '\b':
      // Moves the cursor without erasing, and stops at column 1 instead of going back to the row
      // above.
      if (column_ > 1) --column_;
      return;
    default:
      break;
  }
  auto cell = static_cast<size_t>(Cell(column_, row_));
  chars_[cell] = c;
  attrs_[cell] = attr_;
  // Wraps as soon as column 80 is filled, not at the next character. A character put at column 80
  // of row 25 therefore scrolls the screen at once.
  if (++column_ > console::kColumns) {
    column_ = 1;
    LineFeed();
  }
}

void Console::ClrScr() {
  ClearModel();
  terminal_.Clear(attr_);
}

void Console::TextColor(uint8_t colour) {
  // The foreground is the low four bits: attribute 17h with colour 14 becomes 1Eh, keeping the
  // background.
  attr_ = static_cast<uint8_t>((attr_ & 0xF0) | (colour & 0x0F));
}

void Console::TextBackground(uint8_t colour) {
  // Only three bits of the colour count, so 9 acts as 1, and bit 7 of the attribute ends up clear.
  attr_ = static_cast<uint8_t>((attr_ & 0x0F) | ((colour & 0x07) << 4));
}

void Console::GotoXY(int column, int row) {
  // Like the runtime, a position off the screen is ignored.
  if (!OnScreen(column, row)) return;
  // Saved before row_ changes, as the terminal is given the row the cursor leaves as well as the
  // new one.
  const int from_row = row_;
  column_ = column;
  row_ = row;
  terminal_.MoveTo(column, row, from_row);
}

void Console::Write(std::string_view text) {
  for (char c : text) {
    if (c == console::kBell) {
      terminal_.Bell();
      continue;
    }
    PutModel(c);
    // Gets the same character and attribute as the model, which keeps the two in step.
    terminal_.Put(c, attr_);
  }
}

void Console::WriteLn(std::string_view text) {
  Write(text);
  Write("\n");
  terminal_.Flush();
}

std::string Console::ReadLn() {
  // Brings out a prompt made with Write, which does not flush, before the read blocks.
  terminal_.Flush();
  std::string line;
  line_cut_ = false;
  // An int, so that EOF stays distinct from the byte 255.
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') {
    // Past the limit the rest of the line is still read and dropped, so it cannot turn up as the
    // next answer. A carriage return there does not count as a cut: 255 characters ending in CR LF
    // are a complete line.
    if (line.size() < kMaxLine) {
      line += static_cast<char>(c);
    } else if (c != '\r') {
      line_cut_ = true;
    }
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // The typed answer stands on the screen as the user typed it; the terminal
  // (or the pipe) already has it, so only the model takes the echo.
  for (char ch : line) PutModel(ch);
  PutModel('\n');
  return line;
}

char Console::ScreenChar(int column, int row) const {
  // Off the screen a blank is given, and ScreenAttr gives 0, instead of indexing outside the
  // arrays.
  if (!OnScreen(column, row)) return ' ';
  return chars_[static_cast<size_t>(Cell(column, row))];
}

uint8_t Console::ScreenAttr(int column, int row) const {
  if (!OnScreen(column, row)) return 0;
  return attrs_[static_cast<size_t>(Cell(column, row))];
}

bool Console::WriteTextDump(const std::string& path) const {
  std::string text;
  std::string attrs;
  // Two hex digits and the terminating zero.
  char hex[3];
  for (int row = 1; row <= console::kRows; ++row) {
    for (int column = 1; column <= console::kColumns; ++column) {
      text += ScreenChar(column, row);
      std::snprintf(hex, sizeof hex, "%02X", ScreenAttr(column, row));
      attrs += hex;
    }
    text += '\n';
    attrs += '\n';
  }
  // Both are written whole, then both take their names or neither does.
  FileReplacement text_file;
  FileReplacement attr_file;
  const auto put = [](FileReplacement& file, const std::string& name, const std::string& bytes) {
    const auto size = static_cast<uint32_t>(bytes.size());
    // A short write counts as failure, just like a failed open.
    return file.Open(name, Naming::exact) && file.BlockWrite(bytes.data(), size) == size;
  };
  // The chain stops at the first failure, so CommitBoth runs only after both files are completely
  // written.
  return put(text_file, path, text) && put(attr_file, path + ".attr", attrs) &&
         FileReplacement::CommitBoth(text_file, attr_file);
}

}  // namespace pc::devices
