/*
 * Turns XML text into a tree of elements in one forward pass, with no separate token stage.
 * ParseXml makes a Reader for a single call; Document skips what stands before the root, reads the
 * root through Element, and then accepts only skippable matter up to the end. Element calls itself
 * for a child and leaves names, attributes and text to the smaller methods, which move the one
 * shared position at_. A failure records its reason and returns false up through the calls, and
 * Document makes the caller's message from it.
 */
#include "tiledit/import/xml_reader.h"

#include <cstdint>

#include "tiledit/import/utf8.h"

namespace {

constexpr int kMostDepth = 64;  // elements inside elements; a map needs four

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNameChar(char c) {
  return !IsSpace(c) && c != '=' && c != '>' && c != '/' && c != '<' && c != '"' && c != '\'';
}


class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<XmlElement> Document(std::string& problem) {
    // A byte order mark would otherwise stand where the root's '<' is expected.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    if (!SkipMisc() || !Peek('<')) return Fail(problem, "no root element");
    XmlElement root;
    if (!Element(root, 0)) return Fail(problem, problem_);
    if (!SkipMisc() || at_ != text_.size()) return Fail(problem, "text after the root element");
    return root;
  }

 private:
  std::nullopt_t Fail(std::string& problem, const std::string& why) {
    problem = why.empty() ? "it is not well-formed XML" : "it is not well-formed XML (" + why + ")";
    return std::nullopt;
  }
  // Keeps the first reason, because callers further out may report again on the way back: for a
  // '<' inside a quoted value, CharacterData's reason stays although Attributes then calls Error
  // with its own.
  bool Error(const char* why) {
    if (problem_.empty()) problem_ = why;
    return false;
  }

  bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
  bool StartsWith(std::string_view s) const { return text_.substr(at_, s.size()) == s; }
  void SkipSpace() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
  }
  bool SkipPast(std::string_view end) {
    const size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) return false;
    at_ = found + end.size();
    return true;
  }

  // Space, comments, processing instructions and the document type.
  bool SkipMisc() {
    for (;;) {
      SkipSpace();
      if (StartsWith("<?")) {
        if (!SkipPast("?>")) return Error("a processing instruction never ends");
      } else if (StartsWith("<!--")) {
        if (!SkipPast("-->")) return Error("a comment never ends");
      } else if (StartsWith("<!DOCTYPE")) {
        // Its declarations in [...] are passed over: no entity they declare is known.
        const size_t open = text_.find('[', at_), close = text_.find('>', at_);
        // A '[' ahead of the first '>' means inner declarations, and these contain '>' themselves.
        // Going past ']' first keeps the search below from stopping at the end of an inner
        // declaration.
        if (open != std::string_view::npos && open < close && !SkipPast("]"))
          return Error("the document type never ends");
        if (!SkipPast(">")) return Error("the document type never ends");
      } else {
        return true;
      }
    }
  }

  bool Name(std::string& name) {
    const size_t start = at_;
    while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
    name = std::string(text_.substr(start, at_ - start));
    return !name.empty() || Error("a name is missing");
  }

  // Text up to stop, its references replaced.
  bool CharacterData(std::string& out, char stop) {
    // Reaching the end of the text also returns true, so callers must check what stands at at_
    // afterwards. Characters are appended to out, which is how text before and after a child
    // element ends up joined.
    while (at_ < text_.size() && text_[at_] != stop) {
      if (text_[at_] == '<' && stop == '"') return Error("'<' in an attribute");
      if (text_[at_] == '<' && stop == '\'') return Error("'<' in an attribute");
      if (text_[at_] != '&') {
        out += text_[at_++];
        continue;
      }
      const size_t end = text_.find(';', at_);
      // The ';' may stand at most 12 places after the '&', which leaves 11 characters for the
      // name. A stray '&' is thus reported instead of being paired with a ';' much further on.
      if (end == std::string_view::npos || end - at_ > 12) return Error("an entity never ends");
      const std::string_view entity = text_.substr(at_ + 1, end - at_ - 1);
      at_ = end + 1;
      if (entity == "lt") out += '<';
      else if (entity == "gt") out += '>';
      else if (entity == "amp") out += '&';
      else if (entity == "quot") out += '"';
      else if (entity == "apos") out += '\'';
      else if (entity.size() > 1 && entity[0] == '#') {
        const bool hex = entity[1] == 'x';
        uint32_t code = 0;
        const std::string_view digits = entity.substr(hex ? 2 : 1);
        if (digits.empty()) return Error("an empty character reference");
        for (char c : digits) {
          int digit = c >= '0' && c <= '9' ? c - '0'
                      : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
          if (digit < 0) return Error("a bad character reference");
          code = code * (hex ? 16u : 10u) + static_cast<uint32_t>(digit);
          // Tested after each digit, so code is at most 0x10FFFF before the next multiplication
          // and 32 bits can't overflow. For "#x41" it goes 4, then 4 * 16 + 1 = 65, the letter A.
          if (code > 0x10FFFF) return Error("a bad character reference");
        }
        if (code == 0) return Error("a character reference to 0, which XML has no character for");
        AppendUtf8(out, code);
      } else {
        return Error("an unknown entity");
      }
    }
    return true;
  }

  bool Attributes(XmlElement& element) {
    for (;;) {
      SkipSpace();
      if (at_ >= text_.size()) return Error("a tag never ends");
      // The closing character is left in place, since Element has yet to tell an empty element
      // from one with content.
      if (Peek('>') || Peek('/')) return true;
      std::string name, value;
      if (!Name(name)) return false;
      SkipSpace();
      if (!Peek('=')) return Error("an attribute without a value");
      ++at_;
      SkipSpace();
      if (!Peek('"') && !Peek('\'')) return Error("an attribute value without quotes");
      const char quote = text_[at_++];
      if (!CharacterData(value, quote) || !Peek(quote)) return Error("an attribute value never ends");
      ++at_;
      element.Attributes.emplace_back(std::move(name), std::move(value));
    }
  }

  bool Element(XmlElement& element, int depth) {
    // The root has depth 0, so 65 levels pass and the next one fails. The limit bounds the
    // recursion, and with it the stack a file can use.
    if (depth > kMostDepth) return Error("elements nested too deep");
    ++at_;  // '<'
    if (!Name(element.Name) || !Attributes(element)) return false;
    if (StartsWith("/>")) {
      at_ += 2;
      return true;
    }
    ++at_;  // '>'
    for (;;) {
      if (at_ >= text_.size()) return Error("an element never ends");
      // The longer openings are tried before the plain '<' below, which would take any of them for
      // the start of a child.
      if (StartsWith("</")) {
        at_ += 2;
        std::string name;
        if (!Name(name)) return false;
        SkipSpace();
        if (name != element.Name || !Peek('>')) return Error("an end tag doesn't match");
        ++at_;
        return true;
      }
      if (StartsWith("<!--")) {
        if (!SkipPast("-->")) return Error("a comment never ends");
      } else if (StartsWith("<![CDATA[")) {
        at_ += 9;
        const size_t end = text_.find("]]>", at_);
        if (end == std::string_view::npos) return Error("a CDATA section never ends");
        // Copied as it stands: an "&amp;" in here stays five characters, where CharacterData would
        // make it one.
        element.Text += text_.substr(at_, end - at_);
        at_ = end + 3;
      } else if (StartsWith("<?")) {
        if (!SkipPast("?>")) return Error("a processing instruction never ends");
      } else if (Peek('<')) {
        // The child is filled in place. The reference stays valid because this vector doesn't grow
        // again until the call has returned.
        element.Children.emplace_back();
        if (!Element(element.Children.back(), depth + 1)) return false;
      } else if (!CharacterData(element.Text, '<')) {
        return false;
      }
    }
  }

  std::string_view text_;
  // Never goes beyond text_.size(): steps forward follow a check of the character they pass.
  // StartsWith relies on this, as substr throws for a start past the end.
  size_t at_ = 0;
  std::string problem_;
};

}  // namespace

// Names repeated in a tag are all stored, and the first one is found here.
const std::string* XmlElement::Attribute(std::string_view name) const {
  for (const auto& [key, value] : Attributes) {
    if (key == name) return &value;
  }
  return nullptr;
}

const XmlElement* XmlElement::Child(std::string_view name) const {
  for (const XmlElement& child : Children) {
    if (child.Name == name) return &child;
  }
  return nullptr;
}

// The elements hold their own strings, so text need only last for this call.
std::optional<XmlElement> ParseXml(std::string_view text, std::string& problem) {
  return Reader(text).Document(problem);
}
