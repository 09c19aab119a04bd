/*
 * Turns the text of an input script into a list of commands, or into the number of the first bad
 * line and what is wrong with it. The text is cut into lines, a line into words without its
 * comment, and the words are matched by command name, with arguments checked for count and range.
 * The set of keys held down is carried from line to line, so that a key can only be let go after
 * it was pressed. The words are views into the caller's text; what a command keeps is copied.
 */
#include "platform/input/script.h"

#include <bitset>
#include <charconv>
#include <iterator>
#include <optional>

#include "platform/game_port.h"
#include "platform/keyboard_controller.h"
#include "platform/keyboard_layout.h"
#include "platform/scan_codes.h"
#include "platform/vga.h"

namespace pc::input {
namespace {

constexpr int kMaxIdle = 100000000;

using devices::Extended;
using devices::KeyId;

struct NamedKey {
  std::string_view name;
  KeyId key;
};

// Both directions use this table: ReadKeyWord looks up a key by name and KeyName a name by key.
// Names need at least two characters, since they are tried first and a shorter one would hide the
// character it spells.
constexpr NamedKey kKeyNames[] = {
    {"enter", scan::kEnter},         {"esc", scan::kEscape},          {"space", scan::kSpace},
    {"tab", scan::kTab},             {"backspace", scan::kBackspace}, {"up", Extended(scan::kUp)},
    {"down", Extended(scan::kDown)}, {"left", Extended(scan::kLeft)}, {"right", Extended(scan::kRight)},
    {"pgup", Extended(scan::kPageUp)}, {"pgdn", Extended(scan::kPageDown)},
    {"home", Extended(scan::kHome)}, {"end", Extended(scan::kEnd)},
    {"ins", Extended(scan::kInsert)}, {"del", Extended(scan::kDelete)},
    {"lshift", scan::kLeftShift},    {"rshift", scan::kRightShift},   {"lctrl", scan::kCtrl},
    {"rctrl", Extended(scan::kCtrl)}, {"alt", scan::kAlt},
    {"f1", scan::kF1},               {"f2", scan::kF1 + 1},           {"f3", scan::kF1 + 2},
    {"f4", scan::kF1 + 3},           {"f5", scan::kF1 + 4},           {"f6", scan::kF1 + 5},
    {"f7", scan::kF1 + 6},           {"f8", scan::kF1 + 7},           {"f9", scan::kF1 + 8},
    {"f10", scan::kF10},             {"f11", scan::kF11},             {"f12", scan::kF12},
};

// What a key command's word names: a key name, or one character.
struct KeyWord {
  char character = 0;  // what the key types (0: nothing)
  KeyId key = 0;       // 0: no key types the character
  bool shift = false;
};

// Gives nullopt for a word that is neither a name nor a single character. A character that no key
// types still gives a result, with key 0, and the caller decides whether that will do.
std::optional<KeyWord> ReadKeyWord(std::string_view word) {
  for (const NamedKey& named : kKeyNames) {
    if (word != named.name) continue;
    // Extended keys such as the arrows type nothing, so their character is 0; the others get what
    // they type without Shift.
    char typed = devices::IsExtended(named.key) ? 0 : devices::TypedBy(devices::MakeCode(named.key)).plain;
    return KeyWord{typed, named.key, false};
  }
  if (word.size() != 1) return std::nullopt;
  devices::TypingKey typing = devices::KeyTyping(word[0]);
  return KeyWord{word[0], typing.key, typing.shift};
}

// The carriage return counts as space, so scripts with CRLF line ends read the same. The newline
// is missing because ParseScript has already cut there.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    // Trailing space leaves i equal to start, and no word is added. So words are never empty, and
    // WordsWithoutComment can read their first character unchecked.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A comment begins at a '#' that starts a word, except where the '#' is the
// very character a key command presses.
std::vector<std::string_view> WordsWithoutComment(std::string_view line) {
  std::vector<std::string_view> words = Words(line);
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i][0] != '#') continue;
    bool key_command = words[0] == "key" || words[0] == "down" || words[0] == "up";
    // "key # # note" keeps "key #" and drops the rest. In "key #1" the second word is not the lone
    // character, so it starts a comment and the command is left without its argument.
    if (i == 1 && key_command && words[i] == "#") continue;
    words.resize(i);
    break;
  }
  return words;
}

// The whole word has to be a number: "12x" stops before the end and fails, as does a leading plus
// sign, which from_chars doesn't take. A value too large for int comes back as an error, not cut
// down.
std::optional<int> Number(std::string_view word, int low, int high) {
  int value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, error] = std::from_chars(word.data(), end, value);
  if (error != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<int> Button(std::string_view word) {
  if (word == "left") return 0;
  if (word == "right") return 1;
  if (word == "middle") return 2;
  return std::nullopt;
}

// The pad's buttons by name, in pc::PadButton's order.
std::optional<int> PadButtonNamed(std::string_view word) {
  constexpr std::string_view kNames[] = {"a", "b", "x", "y", "up", "down", "left", "right"};
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
    if (word == kNames[i]) return i;
  }
  return std::nullopt;
}

// The keys that the script holds down so far, line by line.
using HeldKeys = std::bitset<devices::kKeyIdCount>;

// Parses one line's words into command; returns what is wrong, or empty.
std::string ParseWords(const std::vector<std::string_view>& words, Command& command, HeldKeys& held) {
  std::string_view name = words[0];
  size_t arguments = words.size() - 1;
  auto expect = [&](size_t count) { return arguments == count; };
  if (name == "move" || name == "mickeys") {
    if (!expect(2)) return "expected two numbers";
    bool move = name == "move";
    // A pointer position must lie on the screen, while motion counts may be negative and span the
    // signed 16-bit range.
    auto a = move ? Number(words[1], 0, kScreenWidth - 1) : Number(words[1], -32768, 32767);
    auto b = move ? Number(words[2], 0, kScreenHeight - 1) : Number(words[2], -32768, 32767);
    if (!a || !b) return move ? "expected a screen position, 0..319 and 0..199" : "expected two counts";
    command.op = move ? Op::move : Op::mickeys;
    command.a = *a;
    command.b = *b;
    return {};
  }
  if (name == "press" || name == "release") {
    if (!expect(1)) return "expected a button";
    auto button = Button(words[1]);
    if (!button) return "expected left, right or middle";
    command.op = name == "press" ? Op::press : Op::release;
    command.a = *button;
    return {};
  }
  if (name == "idle") {
    // The count is checked before words[1] is touched, because a bare "idle" has no such element.
    // The commands below do the same.
    auto count = expect(1) ? Number(words[1], 0, kMaxIdle) : std::nullopt;
    if (!count) return "expected a number of ticks";
    command.op = Op::idle;
    command.a = *count;
    return {};
  }
  if (name == "key") {
    auto key = expect(1) ? ReadKeyWord(words[1]) : std::nullopt;
    if (!key) return "expected one character or a key name (enter, esc, space, tab, up, f1, ...)";
    command.op = Op::key;
    // Going through unsigned char keeps a character above 127 from becoming a negative number.
    // ScriptPlayer casts it back to char.
    command.a = static_cast<unsigned char>(key->character);
    command.key = key->key;
    command.shift = key->shift;
    return {};
  }
  if (name == "down" || name == "up") {
    auto key = expect(1) ? ReadKeyWord(words[1]) : std::nullopt;
    // Unlike "key", which passes on a character without a key, holding needs a real key, as
    // nothing else could be released later.
    if (!key || key->key == 0) return "expected a key: a character on the keyboard or a key name";
    bool down = name == "down";
    // Only an "up" without an earlier "down" is refused; a second "down" of a held key passes.
    // Shift isn't recorded here, so a script that wants it held must press a shift key itself.
    if (!down && !held.test(key->key)) return "that key is not down";
    held.set(key->key, down);
    command.op = down ? Op::key_down : Op::key_up;
    command.key = key->key;
    return {};
  }
  if (name == "pad" || name == "paddown" || name == "padup") {
    auto button = expect(1) ? PadButtonNamed(words[1]) : std::nullopt;
    if (!button) return "expected a pad button: a, b, x, y, up, down, left or right";
    // Pad buttons aren't tracked as keys are: "padup" is accepted without a "paddown" before it.
    command.op = name == "pad" ? Op::pad : name == "paddown" ? Op::pad_down : Op::pad_up;
    command.a = *button;
    return {};
  }
  if (name == "axis") {
    auto axis = expect(2) ? Number(words[1], 0, kPadAxes - 1) : std::nullopt;
    auto value = expect(2) ? Number(words[2], kAxisMin, kAxisMax) : std::nullopt;
    if (!axis || !value) return "expected an axis 0..3 and a position -32768..32767";
    command.op = Op::axis;
    command.a = *axis;
    command.b = *value;
    return {};
  }
  if (name == "close") {
    if (!expect(0)) return "close takes nothing";
    command.op = Op::close;
    return {};
  }
  if (name == "snap" || name == "raw") {
    if (!expect(1)) return "expected one file name";
    command.op = name == "snap" ? Op::snap : Op::raw;
    // File names can't contain spaces, since the line was split at them.
    command.file = std::string(words[1]);
    return {};
  }
  return "unknown command";
}

}  // namespace

bool IsInstant(Op op) { return op == Op::snap || op == Op::raw; }

// When several names share a key, the first in the table is returned. The view points at a string
// literal and stays valid.
std::string_view KeyName(uint16_t key) {
  for (const NamedKey& named : kKeyNames) {
    if (named.key == key) return named.name;
  }
  return {};
}

ScriptParse ParseScript(std::string_view text) {
  ScriptParse result;
  HeldKeys held;
  int line_number = 0;
  size_t start = 0;
  // The test is <= so that a last line without a newline is read and the loop still ends: for
  // "a\nb", start goes 0, 2, 4 and stops past the size of 3. Text ending in a newline gets one
  // more, empty line, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Counted before blank and comment lines are skipped, so bad_line matches what an editor
    // shows.
    ++line_number;
    start = end + 1;
    std::vector<std::string_view> words = WordsWithoutComment(line);
    if (words.empty()) continue;
    Command command;
    command.line = line_number;
    std::string problem = ParseWords(words, command, held);
    if (!problem.empty()) {
      // A bad line discards the commands before it too, so a caller never gets half a script.
      result.commands.clear();
      result.bad_line = line_number;
      result.problem = problem;
      return result;
    }
    result.commands.push_back(std::move(command));
  }
  return result;
}

}  // namespace pc::input
