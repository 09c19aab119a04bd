// The input script on any text: the parser either names a bad line or gives
// commands within their ranges that print back to a script parsing to the
// same commands; the player then plays them tick by tick exactly as written.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "platform/input/script.h"
#include "platform/input/script_player.h"
#include "platform/keyboard_layout.h"

namespace {

using pc::input::Command;
using pc::input::Op;

// Expected and CheckPlaying both stop after ticks 0 to 20000, that is 20001 ticks; the two bounds
// have to agree or a long script would compare unequal.
constexpr size_t kMaxTicks = 20000;  // long idles are checked this far

// Indexed by a of press and release, with no check of its own; CheckRanges has to pass first.
const char* const kButtons[] = {"left", "right", "middle"};

// Counts from 1, so empty text has one line and "a\n" has two. The result is the upper bound for
// the line numbers the parser reports.
int LineCount(std::string_view text) {
  int lines = 1;
  for (char c : text) lines += c == '\n';
  return lines;
}

// Has to run before Print, which uses a as an index into the button names. Since previous starts
// at 0 and must grow, lines count from 1 and no line gives two commands.
void CheckRanges(const std::vector<Command>& commands, int lines) {
  int previous = 0;
  for (const Command& c : commands) {
    if (c.line <= previous || c.line > lines) fuzz::Finding("command line numbers out of order");
    previous = c.line;
    switch (c.op) {
      case Op::move:
        if (c.a < 0 || c.a > 319 || c.b < 0 || c.b > 199) fuzz::Finding("move off the screen");
        break;
      case Op::mickeys:
        if (c.a < -32768 || c.a > 32767 || c.b < -32768 || c.b > 32767)
          fuzz::Finding("mickeys past 16 bits");
        break;
      case Op::press:
      case Op::release:
        if (c.a < 0 || c.a > 2) fuzz::Finding("no such button");
        break;
      case Op::idle:
        if (c.a < 0) fuzz::Finding("negative idle");
        break;
      case Op::key:
        if (c.a < 0 || c.a > 255) fuzz::Finding("key outside a byte");
        // Here a holds the character, so key may be 0, but then nothing is left for shift to apply
        // to. Down and up below have only the key to go by.
        if (c.key == 0 && c.shift) fuzz::Finding("shift without a key");
        break;
      case Op::key_down:
      case Op::key_up:
        if (c.key == 0) fuzz::Finding("down or up without a key");
        break;
      case Op::snap:
      case Op::raw:
        if (c.file.empty()) fuzz::Finding("snap or raw without a file");
        break;
      case Op::close:
        break;
      case Op::pad:
      case Op::pad_down:
      case Op::pad_up:
        if (c.a < 0 || c.a > 7) fuzz::Finding("no such pad button");
        break;
      case Op::axis:
        if (c.a < 0 || c.a > 3 || c.b < -32768 || c.b > 32767) fuzz::Finding("axis out of range");
        break;
    }
  }
}

// A key by its name, or by the character it types.
std::string KeyWord(uint16_t key) {
  // The name wins; only a key without one is looked up in the layout, by its low seven bits and
  // unshifted.
  std::string_view name = pc::input::KeyName(key);
  if (!name.empty()) return std::string(name);
  return std::string(1, pc::devices::TypedBy(static_cast<uint8_t>(key & 0x7F)).plain);
}

// The script line that says the same as the command.
std::string Print(const Command& c) {
  switch (c.op) {
    case Op::move: return "move " + std::to_string(c.a) + " " + std::to_string(c.b);
    case Op::mickeys: return "mickeys " + std::to_string(c.a) + " " + std::to_string(c.b);
    case Op::press: return std::string("press ") + kButtons[c.a];
    case Op::release: return std::string("release ") + kButtons[c.a];
    case Op::idle: return "idle " + std::to_string(c.a);
    case Op::close: return "close";
    case Op::snap: return "snap " + c.file;
    case Op::raw: return "raw " + c.file;
    case Op::key:
      // A name can't express shift, so a shifted key is printed as its character and the parser
      // has to work out the shift again from that.
      if (!c.shift && !pc::input::KeyName(c.key).empty()) return "key " + std::string(pc::input::KeyName(c.key));
      return "key " + std::string(1, static_cast<char>(c.a));
    case Op::key_down:
    case Op::key_up:
      return (c.op == Op::key_down ? "down " : "up ") + KeyWord(c.key);
    case Op::pad:
    case Op::pad_down:
    case Op::pad_up: {
      static const char* const kPadButtons[] = {"a", "b", "x", "y", "up", "down", "left", "right"};
      const char* command = c.op == Op::pad ? "pad " : c.op == Op::pad_down ? "paddown " : "padup ";
      return command + std::string(kPadButtons[c.a]);
    }
    case Op::axis: return "axis " + std::to_string(c.a) + " " + std::to_string(c.b);
  }
  return {};
}

std::string Describe(const Command& c) {
  return std::to_string(static_cast<int>(c.op)) + " " + std::to_string(c.a) + " " +
         std::to_string(c.b) + " " + c.file + " " + std::to_string(c.key) + (c.shift ? " shift" : "");
}

// Records what the player does, one event a call.
class Recorder : public pc::input::ScriptActions {
 public:
  // Holds the described commands and also the "idled" and "stepped" marks that CheckPlaying adds
  // after each tick, so the order within and between ticks is compared too.
  std::vector<std::string> events;
  void MoveTo(int x, int y) override { Add(Op::move, x, y); }
  void Mickeys(int dx, int dy) override { Add(Op::mickeys, dx, dy); }
  void Button(int button, bool down) override { Add(down ? Op::press : Op::release, button, 0); }
  void KeyStroke(char character, uint16_t key, bool shift) override {
    // Where char is signed, a character such as 0xE9 would become -23 without the cast and differ
    // from the parsed command, whose a lies in 0..255.
    Add(Op::key, static_cast<unsigned char>(character), 0, {}, key, shift);
  }
  void KeyDown(uint16_t key) override { Add(Op::key_down, 0, 0, {}, key); }
  void KeyUp(uint16_t key) override { Add(Op::key_up, 0, 0, {}, key); }
  void Close() override { Add(Op::close, 0, 0); }
  void PadButton(int button, bool down) override { Add(down ? Op::pad_down : Op::pad_up, button, 0); }
  void PadTap(int button) override { Add(Op::pad, button, 0); }
  void PadAxis(int axis, int value) override { Add(Op::axis, axis, value); }
  void Snap(const std::string& file) override { Add(Op::snap, 0, 0, file); }
  void Raw(const std::string& file) override { Add(Op::raw, 0, 0, file); }

 private:
  // The defaults stand for fields an action doesn't carry. A parsed command must hold the same
  // values in its unused fields to compare equal, for example a = 0 for a key down.
  void Add(Op op, int a, int b, const std::string& file = {}, uint16_t key = 0, bool shift = false) {
    Command c;
    c.op = op;
    c.a = a;
    c.b = b;
    c.file = file;
    c.key = key;
    c.shift = shift;
    events.push_back(Describe(c));
  }
};

// What playing the commands must look like: each instant command as its
// event, each step as its event and a tick, idle N as N quiet ticks.
std::vector<std::string> Expected(const std::vector<Command>& commands) {
  std::vector<std::string> events;
  size_t ticks = 0;
  for (const Command& c : commands) {
    // A script of just "idle 50000" gives 20001 "idled" events, one for each Tick call that
    // CheckPlaying makes at most.
    if (ticks > kMaxTicks) break;
    if (c.op == Op::idle) {
      for (int i = 0; i < c.a && ticks <= kMaxTicks; ++i, ++ticks) events.push_back("idled");
      continue;
    }
    events.push_back(Describe(c));
    // An instant command takes no tick, so its event stands before whatever the same tick does
    // next.
    if (!pc::input::IsInstant(c.op)) {
      events.push_back("stepped");
      ++ticks;
    }
  }
  return events;
}

// Plays the commands into a Recorder and compares with Expected. An empty script expects no
// events, so its first Tick must already report the end.
void CheckPlaying(const std::vector<Command>& commands) {
  const std::vector<std::string> expected = Expected(commands);
  pc::input::ScriptPlayer player(commands);
  Recorder recorder;
  for (size_t tick = 0; tick <= kMaxTicks; ++tick) {
    const auto result = player.Tick(recorder);
    if (result == pc::input::TickResult::ended) {
      if (!player.AtEnd()) fuzz::Finding("the player ended but says steps are left");
      // Compared only after the ending Tick, so instant commands at the end of the script, which
      // that call may still play, are included.
      if (recorder.events != expected) fuzz::Finding("the player played something else");
      if (player.Tick(recorder) != pc::input::TickResult::ended)
        fuzz::Finding("the player went on after its end");
      return;
    }
    recorder.events.push_back(result == pc::input::TickResult::idled ? "idled" : "stepped");
    // Stops a player that keeps producing events without ending, instead of letting it run through
    // all the ticks.
    if (recorder.events.size() > expected.size() + 1) fuzz::Finding("the player played too much");
  }
  // Reached when the tick limit comes before the end of the script. Cutting to the shorter length
  // keeps std::equal, which takes its length from the first range, from reading past expected.
  recorder.events.resize(std::min(recorder.events.size(), expected.size()));
  if (!std::equal(recorder.events.begin(), recorder.events.end(), expected.begin()))
    fuzz::Finding("the player played something else");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = pc::input::ParseScript(text);
  const int lines = LineCount(text);
  if (parsed.bad_line != 0) {
    if (parsed.bad_line < 1 || parsed.bad_line > lines) fuzz::Finding("bad line out of range");
    if (!parsed.commands.empty() || parsed.problem.empty()) fuzz::Finding("half a refusal");
    return 0;
  }
  CheckRanges(parsed.commands, lines);

  // One command a line, so the commands come back in the same order and can be compared by index.
  std::string printed;
  for (const Command& c : parsed.commands) printed += Print(c) + "\n";
  const auto again = pc::input::ParseScript(printed);
  if (again.bad_line != 0) fuzz::Finding("a printed script doesn't parse");
  // Has to come before the loop, which indexes both lists by the length of the second.
  if (again.commands.size() != parsed.commands.size()) fuzz::Finding("printing lost commands");
  for (size_t i = 0; i < again.commands.size(); ++i) {
    if (Describe(again.commands[i]) != Describe(parsed.commands[i]))
      fuzz::Finding("a printed command parses differently");
  }
  CheckPlaying(parsed.commands);
  return 0;
}
