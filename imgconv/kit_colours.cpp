#include "imgconv/kit_colours.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "imgconv/codecs/quantise.h"

namespace {

constexpr int kEntries = 256;

const uint8_t kDefaultTable[kPaletteSize] = {
#include "kit/default_palette_values.inc"
};

bool Transparent(const Colour& c) { return c.a < kOpaqueAlpha; }

Colour PixelColour(const Picture& p, size_t i) {
  if (p.indexed) {
    const uint8_t index = p.pixels[i];
    return index < p.colours.size() ? p.colours[index] : Colour{};
  }
  const uint8_t* px = p.pixels.data() + i * 4;
  return {px[0], px[1], px[2], px[3]};
}

size_t PixelCount(const Picture& p) {
  return static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
}

KitPicture Sized(const Picture& p) {
  KitPicture kit;
  kit.width = p.width;
  kit.height = p.height;
  kit.pixels.resize(PixelCount(p));
  return kit;
}

void SetEntry(KitPalette& palette, size_t index, Colour c, SixBitRule rule) {
  palette[3 * index] = ToSixBit(c.r, rule);
  palette[3 * index + 1] = ToSixBit(c.g, rule);
  palette[3 * index + 2] = ToSixBit(c.b, rule);
}

uint32_t Key(Colour c) {
  return uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24;
}

// The picture's pixels with alpha made 0 or 255, transparent ones all alike.
std::vector<uint8_t> TwoLevelAlpha(const Picture& p) {
  std::vector<uint8_t> rgba(p.pixels);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    if (rgba[i + 3] < kOpaqueAlpha) {
      rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 0;
    } else {
      rgba[i + 3] = 255;
    }
  }
  return rgba;
}

// At most 256 colours as the palette holds them, at 6 bits a value (a
// transparent one first): each gets an entry of its own, in the order the
// pixels first show them. False when there are more.
bool ExactColours(const std::vector<uint8_t>& rgba, const Picture& p, KitPicture& kit) {
  std::unordered_map<uint32_t, uint8_t> index_of;
  int next = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    if (rgba[i + 3] == 0) {
      index_of.emplace(0, 0);
      next = 1;
      break;
    }
  }
  for (size_t i = 0, pixel = 0; i < rgba.size(); i += 4, ++pixel) {
    const Colour six{ToSixBit(rgba[i], p.six_bit), ToSixBit(rgba[i + 1], p.six_bit),
                     ToSixBit(rgba[i + 2], p.six_bit), rgba[i + 3]};
    auto [at, added] = index_of.emplace(Key(six), static_cast<uint8_t>(next));
    if (added) {
      if (next == kEntries) return false;
      kit.palette[3 * static_cast<size_t>(next)] = six.r;
      kit.palette[3 * static_cast<size_t>(next) + 1] = six.g;
      kit.palette[3 * static_cast<size_t>(next) + 2] = six.b;
      ++next;
    }
    kit.pixels[pixel] = at->second;
  }
  kit.note = "Kept its " + std::to_string(next) + " colours, at the palette's 6 bits a value";
  return true;
}

}  // namespace

uint8_t ToSixBit(uint8_t value, SixBitRule rule) {
  if (rule == SixBitRule::kShift) return static_cast<uint8_t>(value >> 2);
  return static_cast<uint8_t>((value * 63 + 127) / 255);
}

const KitPalette& DefaultKitPalette() {
  static const KitPalette palette = [] {
    KitPalette p{};
    std::copy(std::begin(kDefaultTable), std::end(kDefaultTable), p.begin());
    return p;
  }();
  return palette;
}

uint8_t NearestColour(const KitPalette& palette, Colour c, int first) {
  int best = first;
  int best_distance = 0x7FFFFFFF;
  for (int i = first; i < kEntries; ++i) {
    const int dr = vek2::EightBit(palette[static_cast<size_t>(3 * i)]) - c.r;
    const int dg = vek2::EightBit(palette[static_cast<size_t>(3 * i + 1)]) - c.g;
    const int db = vek2::EightBit(palette[static_cast<size_t>(3 * i + 2)]) - c.b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

KitPicture MapOntoPalette(const Picture& p, const KitPalette& palette) {
  KitPicture kit = Sized(p);
  kit.palette = palette;
  const size_t count = PixelCount(p);
  bool any_transparent = false;
  for (size_t i = 0; i < count && !any_transparent; ++i) {
    any_transparent = Transparent(PixelColour(p, i));
  }
  const int first = any_transparent ? 1 : 0;
  auto map = [&](Colour c) -> uint8_t {
    return Transparent(c) ? 0 : NearestColour(palette, c, first);
  };
  if (p.indexed) {
    uint8_t lookup[kEntries];
    for (size_t i = 0; i < kEntries; ++i) {
      lookup[i] = map(i < p.colours.size() ? p.colours[i] : Colour{});
    }
    for (size_t i = 0; i < count; ++i) kit.pixels[i] = lookup[p.pixels[i]];
  } else {
    std::unordered_map<uint32_t, uint8_t> seen;
    for (size_t i = 0; i < count; ++i) {
      const Colour c = PixelColour(p, i);
      auto [at, added] = seen.emplace(Key(c), 0);
      if (added) at->second = map(c);
      kit.pixels[i] = at->second;
    }
  }
  kit.note = "Mapped onto the given palette by nearest colour";
  return kit;
}

KitPicture KeepIndexed(Picture&& p) {
  KitPicture kit;
  kit.width = p.width;
  kit.height = p.height;
  for (size_t i = 0; i < p.colours.size() && i < kEntries; ++i) {
    SetEntry(kit.palette, i, p.colours[i], p.six_bit);
  }
  kit.pixels = std::move(p.pixels);
  return kit;
}

bool OwnColours(const Picture& p, bool dither, KitPicture& kit) {
  if (p.indexed) {
    kit = KeepIndexed(Picture(p));
    return true;
  }
  kit = Sized(p);
  const std::vector<uint8_t> rgba = TwoLevelAlpha(p);
  if (ExactColours(rgba, p, kit)) return true;

  Quantised q;
  if (!Quantise(rgba, p.width, p.height, dither, q)) return false;
  // The transparent entry, if any, moves to colour 0.
  uint8_t order[kEntries];
  for (size_t i = 0; i < kEntries; ++i) order[i] = static_cast<uint8_t>(i);
  for (size_t i = 0; i < q.colours.size(); ++i) {
    if (Transparent(q.colours[i])) {
      std::swap(order[0], order[i]);
      std::swap(q.colours[0], q.colours[i]);
      q.colours[0] = Colour{0, 0, 0, 0};
      break;
    }
  }
  for (size_t i = 0; i < q.colours.size(); ++i) SetEntry(kit.palette, i, q.colours[i], p.six_bit);
  // order maps an old index to its new place: it is its own inverse (one swap).
  for (size_t i = 0; i < kit.pixels.size(); ++i) kit.pixels[i] = order[q.indices[i]];
  kit.note = std::string("Reduced to ") + std::to_string(q.colours.size()) + " colours" +
             (dither ? ", dithered" : ", not dithered");
  return true;
}

double MeanError(const Picture& p, const KitPicture& kit) {
  const size_t count = PixelCount(p);
  uint64_t total = 0, opaque = 0;
  for (size_t i = 0; i < count; ++i) {
    const Colour c = PixelColour(p, i);
    if (Transparent(c)) continue;
    const size_t at = size_t{kit.pixels[i]} * 3;
    total += static_cast<uint64_t>(std::abs(vek2::EightBit(kit.palette[at]) - c.r) +
                                   std::abs(vek2::EightBit(kit.palette[at + 1]) - c.g) +
                                   std::abs(vek2::EightBit(kit.palette[at + 2]) - c.b));
    ++opaque;
  }
  return opaque == 0 ? 0.0 : static_cast<double>(total) / (3.0 * static_cast<double>(opaque));
}
