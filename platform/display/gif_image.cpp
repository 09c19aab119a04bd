#include "platform/display/gif_image.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/vga.h"

namespace pc::display {
namespace {

constexpr int kColours = 256;

using Colours = std::array<uint32_t, kColours>;

Colours Packed(const uint8_t* dac) {
  Colours packed;
  for (size_t i = 0; i < packed.size(); ++i) {
    packed[i] = uint32_t{dac[i * 3]} << 16 | uint32_t{dac[i * 3 + 1]} << 8 | dac[i * 3 + 2];
  }
  return packed;
}

// Flags the pixels of screen row y whose colour is not the canvas's; true
// when there is one.
bool FlagRow(int y, const uint8_t* pixels, const uint8_t* canvas, const Colours* now, const Colours* before,
             uint8_t* changed) {
  const size_t from = static_cast<size_t>(y) * kScreenWidth;
  const uint8_t* p = pixels + from;
  const uint8_t* c = canvas + from;
  uint8_t* flags = changed + from;
  uint8_t any = 0;
  if (!now) {
    if (std::memcmp(p, c, kScreenWidth) == 0) return false;
    for (int x = 0; x < kScreenWidth; ++x) flags[x] = p[x] != c[x];
  } else {
    for (int x = 0; x < kScreenWidth; ++x) flags[x] = (*now)[p[x]] != (*before)[c[x]];
  }
  for (int x = 0; x < kScreenWidth; ++x) any |= flags[x];
  return any != 0;
}

}  // namespace

GifImage MakeGifImage(const uint8_t* pixels, const uint8_t* dac, const uint8_t* canvas_pixels,
                      const uint8_t* canvas_dac, bool whole) {
  GifImage image;
  if (!canvas_pixels) {
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.pixels.assign(pixels, pixels + kDisplaySize);
    image.highest = *std::max_element(pixels, pixels + kDisplaySize);
    return image;
  }
  const bool same_colours = std::memcmp(dac, canvas_dac, kDacSize) == 0;
  Colours now{}, before{};
  if (!same_colours) {
    now = Packed(dac);
    before = Packed(canvas_dac);
  }
  std::vector<uint8_t> changed(kDisplaySize, 0);
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    if (!FlagRow(y, pixels, canvas_pixels, same_colours ? nullptr : &now, same_colours ? nullptr : &before,
                 changed.data())) {
      continue;
    }
    const uint8_t* flags = changed.data() + y * kScreenWidth;
    int first = 0, last = kScreenWidth - 1;
    while (!flags[first]) ++first;
    while (!flags[last]) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (whole) {
    image.width = kScreenWidth;
    image.height = kScreenHeight;
  } else if (bottom < 0) {
    image.width = image.height = 1;  // the same picture: one pixel carries the delay
  } else {
    image.left = left;
    image.top = top;
    image.width = right - left + 1;
    image.height = bottom - top + 1;
  }
  // A pixel that looks as before keeps its own colour where that goes on
  // the run before it (transparent would break it), and is transparent
  // otherwise: long runs are what the compression shortens. Where that
  // gives no fewer runs than the pixels themselves (counted in every
  // fourth row), or every colour is needed, the image keeps its pixels.
  constexpr int kSeeThrough = -2;  // the transparent colour, until one is chosen
  auto transparent_or_own = [&](int y, int x, int previous, int transparent) {
    const auto at = static_cast<size_t>(y * kScreenWidth + x);
    const uint8_t own = pixels[at];
    return changed[at] || own == previous ? int{own} : transparent;
  };
  int runs = 0, own_runs = 0;
  for (int y = image.top; y < image.top + image.height; y += 4) {
    int previous = -1, previous_own = -1;
    for (int x = image.left; x < image.left + image.width; ++x) {
      const int value = transparent_or_own(y, x, previous, kSeeThrough);
      const int own = pixels[y * kScreenWidth + x];
      runs += value != previous;
      own_runs += own != previous_own;
      previous = value;
      previous_own = own;
    }
  }
  if (runs < own_runs) {
    // A colour no changed pixel of the image needs stands for "as before".
    std::array<bool, kColours> used{};
    for (int y = image.top; y < image.top + image.height; ++y) {
      for (int x = image.left; x < image.left + image.width; ++x) {
        const auto at = static_cast<size_t>(y * kScreenWidth + x);
        if (changed[at]) used[pixels[at]] = true;
      }
    }
    auto free = std::find(used.begin(), used.end(), false);
    if (free != used.end()) image.transparent = static_cast<int>(free - used.begin());
  }
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  uint8_t* out = image.pixels.data();
  int previous = -1;
  for (int y = image.top; y < image.top + image.height; ++y) {
    if (image.transparent < 0) {
      out = std::copy_n(pixels + y * kScreenWidth + image.left, image.width, out);
      continue;
    }
    for (int x = image.left; x < image.left + image.width; ++x) {
      previous = transparent_or_own(y, x, previous, image.transparent);
      *out++ = static_cast<uint8_t>(previous);
    }
  }
  image.highest = *std::max_element(image.pixels.begin(), image.pixels.end());
  return image;
}

}  // namespace pc::display
