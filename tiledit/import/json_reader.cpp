/*
 * Parses JSON by recursive descent over a string view, with one method for each kind of value.
 * ParseJson makes a Reader, and Document runs Value, which calls Array or Object, which call Value
 * again for what they hold. The methods share the position at_, and each leaves it just behind
 * what it has read. Failure travels up as false, while the reason waits in problem_ until Document
 * puts it into the caller's string.
 */
#include "tiledit/import/json_reader.h"

#include <cstdint>
#include <cstdlib>

#include "tiledit/import/utf8.h"

namespace {

// Bounds the recursion, so that a file of nothing but opening brackets ends in an error rather
// than using up the call stack. The outermost value has depth 0, so depth 64 is still read and 65
// refused.
constexpr int kMostDepth = 64;  // arrays and objects inside each other


class Reader {
 public:
  // Keeps a view, not a copy: the text must outlive the Reader.
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonValue> Document(std::string& problem) {
    JsonValue value;
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a byte order mark, as editors write
    SkipSpace();
    bool ok = Value(value, 0);
    SkipSpace();
    // One document holds one value, so {} {} is refused although its first part parses.
    if (ok && at_ != text_.size()) ok = Error("text after the value");
    if (!ok) {
      problem = "it is not well-formed JSON (" + problem_ + ")";
      return std::nullopt;
    }
    return value;
  }

 private:
  // Keeps the first reason given and returns false, so a caller can fail with return Error(...).
  bool Error(const char* why) {
    if (problem_.empty()) problem_ = why;
    return false;
  }
  // False at the end of the text, so callers need no bounds test of their own.
  bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return Error("an unknown word");
    at_ += word.size();
    return true;
  }

  bool Hex4(uint32_t& code) {
    // Tested once for all four digits, which lets the loop read without a check.
    if (at_ + 4 > text_.size()) return Error("a short \\u escape");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      const int digit = c >= '0' && c <= '9' ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return Error("a bad \\u escape");
      code = code * 16 + static_cast<uint32_t>(digit);
    }
    return true;
  }

  bool String(std::string& out) {
    // Called with at_ on the opening quote; returns with it behind the closing one.
    ++at_;  // '"'
    for (;;) {
      if (at_ >= text_.size()) return Error("a string never ends");
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Error("a control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return Error("a string never ends");
      const char escape = text_[at_++];
      switch (escape) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t code;
          if (!Hex4(code)) return false;
          // Characters above FFFF are written as two escapes, a high and a low half. For D83D and
          // DE00: 10000 + (3D << 10) + 200 = 1F600, all in hexadecimal.
          if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_, 2) == "\\u") {
            at_ += 2;
            uint32_t low;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Error("a broken surrogate pair");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, code);
          break;
        }
        default: return Error("an unknown escape");
      }
    }
  }

  bool Number(double& number) {
    const size_t start = at_;
    if (Peek('-')) ++at_;
    auto digits = [&] {
      const size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      // False when no digit was there, which refuses "-", "1." and "1e".
      return at_ > from;
    };
    if (!digits()) return Error("a bad number");
    if (Peek('.')) {
      ++at_;
      if (!digits()) return Error("a bad number");
    }
    if (Peek('e') || Peek('E')) {
      ++at_;
      if (Peek('+') || Peek('-')) ++at_;
      if (!digits()) return Error("a bad number");
    }
    // strtod needs a terminated string, which a view into the text is not, so the token is copied.
    const std::string token(text_.substr(start, at_ - start));
    number = std::strtod(token.c_str(), nullptr);
    return true;
  }

  bool Value(JsonValue& value, int depth) {
    if (depth > kMostDepth) return Error("values nested too deep");
    if (at_ >= text_.size()) return Error("a value is missing");
    const char c = text_[at_];
    if (c == '{') return Object(value, depth);
    if (c == '[') return Array(value, depth);
    if (c == '"') {
      value.Type = JsonValue::Kind::String;
      return String(value.String);
    }
    if (c == 't' || c == 'f') {
      value.Type = JsonValue::Kind::Bool;
      value.Bool = c == 't';
      return Word(c == 't' ? "true" : "false");
    }
    // A new JsonValue is already of kind Null, so the word only has to be checked.
    if (c == 'n') return Word("null");
    value.Type = JsonValue::Kind::Number;
    return Number(value.Number);
  }

  bool Array(JsonValue& value, int depth) {
    value.Type = JsonValue::Kind::Array;
    ++at_;
    SkipSpace();
    if (Peek(']')) {
      ++at_;
      return true;
    }
    for (;;) {
      // The item is added first and then parsed in place. The reference stays good because the
      // nested call adds to the item's own lists, not to this one.
      value.Items.emplace_back();
      SkipSpace();
      if (!Value(value.Items.back(), depth + 1)) return false;
      SkipSpace();
      if (Peek(']')) {
        ++at_;
        return true;
      }
      // After a comma the loop expects another value, so [1,] is refused.
      if (!Peek(',')) return Error("a ',' or ']' is missing");
      ++at_;
    }
  }

  bool Object(JsonValue& value, int depth) {
    value.Type = JsonValue::Kind::Object;
    ++at_;
    SkipSpace();
    if (Peek('}')) {
      ++at_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (!Peek('"')) return Error("a member's name is missing");
      std::string name;
      if (!String(name)) return false;
      SkipSpace();
      if (!Peek(':')) return Error("a ':' is missing");
      ++at_;
      SkipSpace();
      // Name and value are added together, which keeps the two lists the same length, as Member
      // relies on.
      value.MemberNames.push_back(std::move(name));
      value.MemberValues.emplace_back();
      if (!Value(value.MemberValues.back(), depth + 1)) return false;
      SkipSpace();
      if (Peek('}')) {
        ++at_;
        return true;
      }
      if (!Peek(',')) return Error("a ',' or '}' is missing");
      ++at_;
    }
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string problem_;
};

}  // namespace

// A search from the front: of two members with the same name the first is found. Values that
// aren't objects have no names and give null. The pointer is into this value and lasts no longer
// than it.
const JsonValue* JsonValue::Member(std::string_view name) const {
  for (size_t i = 0; i < MemberNames.size(); ++i) {
    if (MemberNames[i] == name) return &MemberValues[i];
  }
  return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text, std::string& problem) {
  return Reader(text).Document(problem);
}
