/*
 * Parses a colour key, gives what it matches alpha 0, and renumbers an indexed picture so that its
 * see-through pixels become index 0. ApplyColourKey only changes alpha; MoveTransparentToZero then
 * treats those entries like the ones the picture already had. The key therefore has to be applied
 * before the move, which also reorders the table, so that an index key would afterwards name
 * another entry.
 */
#include "imgconv/transparency.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <utility>

#include "imgconv/kit_colours.h"

namespace {

constexpr size_t kEntries = 256;

bool Digits(std::string_view text, int base, int& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops at the first character it can't use, so the end is checked too: "12x" is
  // refused rather than read as 12.
  return error == std::errc{} && end == text.data() + text.size();
}

// Alpha is left out, so an entry that is already transparent still matches the key.
bool SameRgb(const Colour& a, const Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

std::optional<ColourKey> ParseColourKey(std::string_view text) {
  ColourKey key;
  if (text.size() == 7 && text[0] == '#') {
    int value = 0;
    for (char c : text.substr(1)) {
      // from_chars accepts a minus sign, so "#-12345" would get through Digits without this test
      // of each character.
      if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    if (!Digits(text.substr(1), 16, value)) return std::nullopt;
    // The casts keep the low 8 bits of each shift: "#ff8000" gives 255, 128, 0.
    key.colour = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                  static_cast<uint8_t>(value), 255};
    return key;
  }
  int index = 0;
  // "-1" is a number to Digits, so the lower bound is needed as well as the upper.
  if (!Digits(text, 10, index) || index < 0 || index >= static_cast<int>(kEntries)) {
    return std::nullopt;
  }
  key.index = index;
  return key;
}

std::string KeyText(const ColourKey& key) {
  if (key.index) return std::to_string(*key.index);
  // Room for "#", six digits and the closing zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", key.colour.r, key.colour.g, key.colour.b);
  return text;
}

std::string ApplyColourKey(Picture& p, const ColourKey& key, std::vector<std::string>& warnings) {
  const size_t count = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
  bool found = false;
  if (p.indexed) {
    std::array<bool, kEntries> keyed{};
    if (key.index) {
      // The limit is this picture's own table, often shorter than 256: with 16 entries, index 16
      // is refused.
      if (static_cast<size_t>(*key.index) >= p.colours.size()) {
        return "--transparent " + KeyText(key) + ": the picture's colour table holds " +
               std::to_string(p.colours.size()) + " entries (0 to " +
               std::to_string(p.colours.size() - 1) + ")";
      }
      keyed[static_cast<size_t>(*key.index)] = true;
    } else {
      // Several entries can hold the same colour, and all of them are marked.
      for (size_t i = 0; i < p.colours.size(); ++i) keyed[i] = SameRgb(p.colours[i], key.colour);
    }
    for (size_t i = 0; i < p.colours.size(); ++i) {
      if (keyed[i]) p.colours[i].a = 0;
    }
    // A matching entry that no pixel uses doesn't count as found. One hit settles it, so the scan
    // stops there; the true-colour loop below can't stop early, since it must change every
    // matching pixel.
    for (size_t i = 0; i < count && !found; ++i) found = keyed[p.pixels[i]];
  } else {
    if (key.index) {
      return "--transparent " + KeyText(key) +
             " names an entry of a colour table, and this picture has none: give the colour as "
             "#RRGGBB";
    }
    for (size_t i = 0; i < count; ++i) {
      uint8_t* px = p.pixels.data() + 4 * i;
      if (px[0] == key.colour.r && px[1] == key.colour.g && px[2] == key.colour.b) {
        px[3] = 0;
        found = true;
      }
    }
  }
  if (!found) {
    warnings.push_back("Warning: no pixel has the colour " + KeyText(key) +
                       " of --transparent; nothing was made transparent by it.");
  }
  return {};
}

void MoveTransparentToZero(Picture& p) {
  std::array<bool, kEntries> see_through{};
  for (size_t i = 0; i < p.colours.size() && i < kEntries; ++i) {
    see_through[i] = p.colours[i].a < kOpaqueAlpha;
  }
  // An opaque palette (every PCX's) has nothing to move.
  if (std::find(see_through.begin(), see_through.end(), true) == see_through.end()) return;
  std::array<bool, kEntries> used{};
  // Only entries that pixels use matter: a see-through entry nobody uses must not take place 0
  // from a visible colour.
  for (uint8_t index : p.pixels) used[index] = true;
  int first = -1;
  for (size_t i = 0; i < kEntries && first < 0; ++i) {
    if (see_through[i] && used[i]) first = static_cast<int>(i);
  }
  if (first < 0) return;

  // Where each old index goes: the first transparent entry and 0 trade
  // places; every other transparent entry's pixels join colour 0.
  std::array<uint8_t, kEntries> to{};
  for (size_t i = 0; i < kEntries; ++i) to[i] = static_cast<uint8_t>(i);
  const auto t = static_cast<size_t>(first);
  // With 5 and 9 see-through and in use, 5 goes to 0, 0 goes to 5 and 9 joins 0. Visible pixels of
  // old colour 0 keep their look because the two table entries are swapped as well.
  to[t] = 0;
  to[0] = static_cast<uint8_t>(t);
  for (size_t i = 0; i < kEntries; ++i) {
    if (see_through[i] && i != t) to[i] = 0;
  }
  if (see_through[0] && t != 0) to[0] = 0;  // 0 was see-through already
  if (p.colours.size() <= t) p.colours.resize(t + 1);
  std::swap(p.colours[0], p.colours[t]);
  for (uint8_t& index : p.pixels) index = to[index];
}
