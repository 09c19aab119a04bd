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
  widened_.assign(static_cast<size_t>(width) * 2, 0);
}

void Scaler::Widen(const uint8_t* source, const uint32_t* colours, uint32_t* row) const {
  for (int x = 0; x < width_; ++x) {
    const Tap& tap = columns_[static_cast<size_t>(x)];
    uint32_t first = colours[source[tap.first]];
    row[x] = tap.weight == 0 ? first : Blend(first, colours[source[tap.second]], tap.weight);
  }
}

Scaler::Rows Scaler::Draw(const uint8_t* pixels, const uint32_t* colours, const bool* changed, uint8_t* target,
                          int pitch) {
  Rows drawn{height_, 0};
  const size_t row_bytes = static_cast<size_t>(width_) * sizeof(uint32_t);
  uint32_t* second = widened_.data() + width_;
  int widened_row = -1;  // the screen row the last host row copied was widened from
  const uint8_t* last_drawn = nullptr;
  for (int y = 0; y < height_; ++y) {
    const Tap& tap = rows_[static_cast<size_t>(y)];
    if (changed && !changed[tap.first] && !changed[tap.second]) continue;
    auto* out = reinterpret_cast<uint32_t*>(target + static_cast<std::ptrdiff_t>(y) * pitch);
    if (tap.weight == 0) {
      if (widened_row == tap.first && last_drawn) {
        std::memcpy(out, last_drawn, row_bytes);  // the same screen row again
      } else {
        Widen(pixels + tap.first * kScreenWidth, colours, out);
        widened_row = tap.first;
        last_drawn = reinterpret_cast<const uint8_t*>(out);
      }
    } else {
      uint32_t* first = widened_.data();
      Widen(pixels + tap.first * kScreenWidth, colours, first);
      Widen(pixels + tap.second * kScreenWidth, colours, second);
      for (int x = 0; x < width_; ++x) out[x] = Blend(first[x], second[x], tap.weight);
      widened_row = -1;
    }
    drawn.first = std::min(drawn.first, y);
    drawn.last = y + 1;
  }
  if (drawn.last == 0) drawn.first = 0;
  return drawn;
}

}  // namespace pc::display
