// The input script: one command a line, '#' starts a comment, blank lines
// are skipped. Parsing never fails on any input in any other way than by
// naming the first bad line.
#pragma once

#include <cstdint>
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
  key,       // a key press and release: key, shift and a (what it types)
  key_down,  // key: goes down (held)
  key_up,    // key: goes up
  close,     // the window is closed
  pad,       // a: a pad button pressed and released (pc::PadButton)
  pad_down,  // a: a pad button goes down (held)
  pad_up,    // a: it goes up
  axis,      // a, b: pad axis a (0..3) moves to b (-32768..32767)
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
  // Key commands: the key by position (platform/keyboard_controller.h), 0
  // when no key types the character a; shift: the key types a with Shift.
  uint16_t key = 0;
  bool shift = false;
};

bool IsInstant(Op op);

struct ScriptParse {
  std::vector<Command> commands;
  int bad_line = 0;     // 0 when the whole script was understood
  std::string problem;  // what was wrong with bad_line
};

ScriptParse ParseScript(std::string_view text);

// The script's name of a key ("enter", "up", "f1", ...), empty for the keys
// that are named by their character.
std::string_view KeyName(uint16_t key);

}  // namespace pc::input
