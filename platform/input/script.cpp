#include "platform/input/script.h"

#include <charconv>
#include <optional>

#include "platform/console.h"
#include "platform/vga.h"

namespace pc::input {
namespace {

constexpr int kMaxIdle = 100000000;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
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
    if (i == 1 && words[0] == "key" && words[i] == "#") continue;
    words.resize(i);
    break;
  }
  return words;
}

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

std::optional<int> Key(std::string_view word) {
  if (word == "enter") return console::kKeyEnter;
  if (word == "esc") return console::kKeyEscape;
  if (word == "space") return ' ';
  if (word.size() == 1) return static_cast<unsigned char>(word[0]);
  return std::nullopt;
}

// Parses one line's words into command; returns what is wrong, or empty.
std::string ParseWords(const std::vector<std::string_view>& words, Command& command) {
  std::string_view name = words[0];
  size_t arguments = words.size() - 1;
  auto expect = [&](size_t count) { return arguments == count; };
  if (name == "move" || name == "mickeys") {
    if (!expect(2)) return "expected two numbers";
    bool move = name == "move";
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
    auto count = expect(1) ? Number(words[1], 0, kMaxIdle) : std::nullopt;
    if (!count) return "expected a number of ticks";
    command.op = Op::idle;
    command.a = *count;
    return {};
  }
  if (name == "key") {
    auto key = expect(1) ? Key(words[1]) : std::nullopt;
    if (!key) return "expected one character, enter, esc or space";
    command.op = Op::key;
    command.a = *key;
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
    command.file = std::string(words[1]);
    return {};
  }
  return "unknown command";
}

}  // namespace

bool IsInstant(Op op) { return op == Op::snap || op == Op::raw; }

ScriptParse ParseScript(std::string_view text) {
  ScriptParse result;
  int line_number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    ++line_number;
    start = end + 1;
    std::vector<std::string_view> words = WordsWithoutComment(line);
    if (words.empty()) continue;
    Command command;
    command.line = line_number;
    std::string problem = ParseWords(words, command);
    if (!problem.empty()) {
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
