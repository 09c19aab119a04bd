/*
 * Works out how a map's cells move when its size changes, and moves them. Names and sizes given as
 * text are parsed into an Anchor and two counts, ShiftFor turns these into a CellShift, and
 * ShiftCells applies it to the whole grid.
 */
#include "tiledit/map_resize.h"

#include <charconv>
#include <cstring>

#include "kit/map_file.h"

namespace {

struct AnchorName {
  std::string_view Name;
  Anchor Value;
  int Across;  // 0 left, 1 middle, 2 right
  int Down;    // 0 top, 1 middle, 2 bottom
};

// Serves both the lookup by name and the lookup by Anchor. The two spellings of the middle carry
// equal places, so it doesn't matter which one ShiftFor meets first.
constexpr AnchorName kAnchors[] = {
    {"top-left", Anchor::TopLeft, 0, 0},       {"top", Anchor::Top, 1, 0},
    {"top-right", Anchor::TopRight, 2, 0},     {"left", Anchor::Left, 0, 1},
    {"centre", Anchor::Centre, 1, 1},          {"center", Anchor::Centre, 1, 1},
    {"right", Anchor::Right, 2, 1},            {"bottom-left", Anchor::BottomLeft, 0, 2},
    {"bottom", Anchor::Bottom, 1, 2},          {"bottom-right", Anchor::BottomRight, 2, 2},
};

// Integer division drops the fraction: a change of 5 moves the middle by 2, one of -5 by -2.
int Moved(int place, int change) { return place == 0 ? 0 : place == 1 ? change / 2 : change; }

bool ParseCount(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= 1 &&
         value <= vek2::kMapGrid;
}

}  // namespace

std::optional<Anchor> AnchorNamed(std::string_view name) {
  for (const AnchorName& anchor : kAnchors) {
    if (anchor.Name == name) return anchor.Value;
  }
  return std::nullopt;
}

CellShift ShiftFor(Anchor anchor, int oldWidth, int oldHeight, int newWidth, int newHeight) {
  for (const AnchorName& named : kAnchors) {
    if (named.Value == anchor)
      return {Moved(named.Across, newWidth - oldWidth), Moved(named.Down, newHeight - oldHeight)};
  }
  return {};
}

void ShiftCells(const uint8_t* from, uint8_t* to, CellShift shift) {
  constexpr int kGrid = vek2::kMapGrid;
  // Clearing comes before copying, so from and to must not overlap.
  std::memset(to, 0, vek2::kMapCellBytes);
  for (int column = 0; column < kGrid; ++column) {
    const int toColumn = column + shift.Columns;
    if (toColumn < 0 || toColumn >= kGrid) continue;
    for (int row = 0; row < kGrid; ++row) {
      const int toRow = row + shift.Rows;
      if (toRow < 0 || toRow >= kGrid) continue;
      to[toColumn * kGrid + toRow] = from[column * kGrid + row];
    }
  }
}

bool ParseMapSize(std::string_view text, int& width, int& height) {
  const size_t times = text.find_first_of("xX");
  if (times == std::string_view::npos) return false;
  // A second 'x' stays in the height's text and fails there, as does an empty part. Width may
  // already be changed when this returns false.
  return ParseCount(text.substr(0, times), width) && ParseCount(text.substr(times + 1), height);
}
