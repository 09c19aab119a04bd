// The input script: one command a line, '#' starts a comment, blank lines
// are skipped. Parsing never fails on any input in any other way than by
// naming the first bad line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc::input {

enum class Op {
  // Step commands: each takes one tick (idle takes count ticks).
  move,      // a, b: the pointer should reach screen pixel (a, b)
  mickeys,   // a, b: exactly these motion counts
  press,     // a: button, 0 left, 1 right, 2 middle
  release,   // a: button
  idle,      // a: ticks in which nothing changes
  key,       // a: the character
  close,     // the window is closed
  // Instant commands: no tick.
  snap,      // file: the screen as an indexed PNG
  raw,       // file: display memory and the DAC
};

struct Command {
  Op op = Op::idle;
  int a = 0;
  int b = 0;
  std::string file;
  int line = 0;  // where it stood in the script
};

bool IsInstant(Op op);

struct ScriptParse {
  std::vector<Command> commands;
  int bad_line = 0;     // 0 when the whole script was understood
  std::string problem;  // what was wrong with bad_line
};

ScriptParse ParseScript(std::string_view text);

}  // namespace pc::input
