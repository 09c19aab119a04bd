#include "platform/display/scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/vga.h"

namespace pc::display {
namespace {

constexpr int kFull = 256;

// Two 32-bit colours mixed channel by channel, weight / 256 of b.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t v = static_cast<uint32_t>(kFull) - weight;
  uint32_t even = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  uint32_t odd = ((((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  return even | (odd << 8);
}

bool SameTap(const Tap& a, const Tap& b) {
  return a.first == b.first && a.second == b.second && a.weight == b.weight;
}

uint32_t* Repeat(uint32_t* out, uint32_t colour, int count) {
  // Runs are short (the scale, at most 16): a plain loop beats a call.
  for (int i = 0; i < count; ++i) out[i] = colour;
  return out + count;
}

}  // namespace

void Scaler::Configure(int width, int height, Filter filter) {
  width_ = width;
  height_ = height;
  spans_.clear();
  for (int x = 0; x < width; ++x) {
    Tap tap = TapAt(x, width, kScreenWidth, filter);
    Span span{static_cast<uint16_t>(tap.first), static_cast<uint16_t>(tap.second),
              static_cast<uint16_t>(tap.weight), 1};
    Span* last = spans_.empty() ? nullptr : &spans_.back();
    if (last && last->weight == 0 && span.weight == 0 && last->first == span.first) {
      ++last->count;
    } else {
      spans_.push_back(span);
    }
  }
  rows_.resize(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows_[static_cast<size_t>(y)] = TapAt(y, height, kScreenHeight, filter);
}

void Scaler::DrawAlone(const uint8_t* source, const uint32_t* colours, uint32_t* out) const {
  for (const Span& span : spans_) {
    uint32_t colour = colours[source[span.first]];
    if (span.weight != 0) colour = Blend(colour, colours[source[span.second]], span.weight);
    out = Repeat(out, colour, span.count);
  }
}

// Each span's colour in both rows, as DrawAlone would give it, then mixed.
void Scaler::DrawBlended(const uint8_t* upper, const uint8_t* lower, int weight, const uint32_t* colours,
                         uint32_t* out) const {
  const auto row_weight = static_cast<uint32_t>(weight);
  for (const Span& span : spans_) {
    uint32_t a = colours[upper[span.first]];
    uint32_t b = colours[lower[span.first]];
    if (span.weight != 0) {
      a = Blend(a, colours[upper[span.second]], span.weight);
      b = Blend(b, colours[lower[span.second]], span.weight);
    }
    // Mixing a colour with itself gives it back exactly: most of a frame.
    out = Repeat(out, a == b ? a : Blend(a, b, row_weight), span.count);
  }
}

Scaler::Rows Scaler::Draw(const uint8_t* pixels, const uint32_t* colours, const bool* changed, uint8_t* target,
                          int pitch) {
  Rows drawn{height_, 0};
  const size_t row_bytes = static_cast<size_t>(width_) * sizeof(uint32_t);
  for (int y = 0; y < height_; ++y) {
    const Tap& tap = rows_[static_cast<size_t>(y)];
    if (changed && !changed[tap.first] && !changed[tap.second]) continue;
    uint8_t* out = target + static_cast<std::ptrdiff_t>(y) * pitch;
    // The row above shows the same and was drawn just now (its screen rows
    // are these): a copy of it.
    if (y > drawn.first && SameTap(tap, rows_[static_cast<size_t>(y) - 1])) {
      std::memcpy(out, out - pitch, row_bytes);
    } else if (tap.weight == 0) {
      DrawAlone(pixels + tap.first * kScreenWidth, colours, reinterpret_cast<uint32_t*>(out));
    } else {
      DrawBlended(pixels + tap.first * kScreenWidth, pixels + tap.second * kScreenWidth, tap.weight, colours,
                  reinterpret_cast<uint32_t*>(out));
    }
    drawn.first = std::min(drawn.first, y);
    drawn.last = y + 1;
  }
  if (drawn.last == 0) drawn.first = 0;
  return drawn;
}

}  // namespace pc::display
