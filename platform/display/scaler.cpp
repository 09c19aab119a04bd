#include "platform/display/scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/vga.h"

namespace pc::display {
namespace {

constexpr int kFull = 256;

// Two 32-bit colours mixed channel by channel, weight / 256 of b.
uint32_t Blend(uint32_t a, uint32_t b, int weight) {
  const uint32_t w = static_cast<uint32_t>(weight);
  const uint32_t v = static_cast<uint32_t>(kFull) - w;
  uint32_t even = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  uint32_t odd = ((((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  return even | (odd << 8);
}

}  // namespace

void Scaler::Configure(int width, int height, Filter filter) {
  width_ = width;
  height_ = height;
  columns_.resize(static_cast<size_t>(width));
  rows_.resize(static_cast<size_t>(height));
  for (int x = 0; x < width; ++x) columns_[static_cast<size_t>(x)] = TapAt(x, width, kScreenWidth, filter);
  for (int y = 0; y < height; ++y) rows_[static_cast<size_t>(y)] = TapAt(y, height, kScreenHeight, filter);
  for (Kept& kept : kept_) kept.pixels.assign(static_cast<size_t>(width), 0);
}

void Scaler::Widen(const uint8_t* source, const uint32_t* colours, uint32_t* row) const {
  for (int x = 0; x < width_; ++x) {
    const Tap& tap = columns_[static_cast<size_t>(x)];
    uint32_t first = colours[source[tap.first]];
    row[x] = tap.weight == 0 ? first : Blend(first, colours[source[tap.second]], tap.weight);
  }
}

// The widened screen row r, from one of the two kept (rows are drawn top to
// bottom, so each screen row is widened once).
const uint32_t* Scaler::Widened(int r, const uint8_t* pixels, const uint32_t* colours) {
  for (Kept& kept : kept_) {
    if (kept.row == r) return kept.pixels.data();
  }
  Kept& older = kept_[0].row < kept_[1].row ? kept_[0] : kept_[1];
  Widen(pixels + r * kScreenWidth, colours, older.pixels.data());
  older.row = r;
  return older.pixels.data();
}

Scaler::Rows Scaler::Draw(const uint8_t* pixels, const uint32_t* colours, const bool* changed, uint8_t* target,
                          int pitch) {
  Rows drawn{height_, 0};
  const size_t row_bytes = static_cast<size_t>(width_) * sizeof(uint32_t);
  for (Kept& kept : kept_) kept.row = -1;
  for (int y = 0; y < height_; ++y) {
    const Tap& tap = rows_[static_cast<size_t>(y)];
    if (changed && !changed[tap.first] && !changed[tap.second]) continue;
    auto* out = reinterpret_cast<uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * pitch);
    const uint32_t* first = Widened(tap.first, pixels, colours);
    if (tap.weight == 0) {
      std::memcpy(out, first, row_bytes);
    } else {
      const uint32_t* second = Widened(tap.second, pixels, colours);
      for (int x = 0; x < width_; ++x) out[x] = Blend(first[x], second[x], tap.weight);
    }
    drawn.first = std::min(drawn.first, y);
    drawn.last = y + 1;
  }
  if (drawn.last == 0) drawn.first = 0;
  return drawn;
}

}  // namespace pc::display
