/*
 * Turns a decoded picture into one palette index per pixel and a table of 6-bit colours. A picture
 * is either mapped onto a palette handed in, kept with its own table if it is already indexed, or
 * given a palette built from its pixels. That last way first flattens alpha to 0 or 255, then
 * tries to keep the colours exactly, and calls the quantiser only when they do not fit in 256
 * entries. One picture and a set go through the same helpers, a set sharing one table. Transparent
 * pixels end at index 0, so the steps that number colours settle that entry before the others.
 */
#include "imgconv/kit_colours.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "imgconv/codecs/quantise.h"
#include "imgconv/transparency.h"

namespace {

constexpr int kEntries = 256;

// The included values are raw initialisers for this array. More than kPaletteSize of them would
// not compile, while fewer would leave the last entries zero.
const uint8_t kDefaultTable[kPaletteSize] = {
#include "kit/default_palette_values.inc"
};

bool Transparent(const Colour& c) { return c.a < kOpaqueAlpha; }

// An indexed picture holds one byte a pixel and a true-colour one four, so i counts pixels, not
// bytes. An index past the end of the colour table yields a default Colour instead of reading
// outside the table.
Colour PixelColour(const Picture& p, size_t i) {
  if (p.indexed) {
    const uint8_t index = p.pixels[i];
    return index < p.colours.size() ? p.colours[index] : Colour{};
  }
  const uint8_t* px = p.pixels.data() + i * 4;
  return {px[0], px[1], px[2], px[3]};
}

size_t PixelCount(const Picture& p) {
  // Each side is widened before the multiplication, so the product is not formed in 32 bits.
  // Neither side may be negative.
  return static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
}

KitPicture Sized(const Picture& p) {
  KitPicture kit;
  kit.width = p.width;
  kit.height = p.height;
  kit.pixels.resize(PixelCount(p));
  return kit;
}

// Entries are three bytes apart: index 5 fills bytes 15, 16 and 17. Alpha has no place in the
// palette and is dropped.
void SetEntry(KitPalette& palette, size_t index, Colour c, SixBitRule rule) {
  palette[3 * index] = ToSixBit(c.r, rule);
  palette[3 * index + 1] = ToSixBit(c.g, rule);
  palette[3 * index + 2] = ToSixBit(c.b, rule);
}

uint32_t Key(Colour c) {
  // The four bytes sit side by side, so different colours cannot share a key: red 1, green 2, blue
  // 3, alpha 255 gives 0xFF030201.
  return uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24;
}

// The picture's pixels with alpha made 0 or 255, transparent ones all alike.
std::vector<uint8_t> TwoLevelAlpha(const Picture& p) {
  std::vector<uint8_t> rgba(p.pixels);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    if (rgba[i + 3] < kOpaqueAlpha) {
      // Clearing the colour as well as the alpha gives all transparent pixels the key 0, so
      // together they use a single palette entry.
      rgba[i] = rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 0;
    } else {
      rgba[i + 3] = 255;
    }
  }
  return rgba;
}

// At most 256 colours as the palette holds them, at 6 bits a value (a
// transparent one first), over every picture: each gets an entry of its own,
// in the order the pixels first show them. False when there are more.
bool ExactColours(const std::vector<std::vector<uint8_t>>& rgbas, SixBitRule rule,
                  std::vector<KitPicture>& kits, std::string& note) {
  // Keys are made after the reduction to 6 bits, so colours the palette cannot tell apart count
  // once: reds 200 and 201 both shift to 50.
  std::unordered_map<uint32_t, uint8_t> index_of;
  int next = 0;
  for (const std::vector<uint8_t>& rgba : rgbas) {
    // Looks for one transparent pixel in the whole set before numbering starts. If there is one,
    // key 0 is tied to entry 0 and opaque colours start at 1; otherwise they start at 0.
    for (size_t i = 0; i < rgba.size() && next == 0; i += 4) {
      if (rgba[i + 3] == 0) {
        index_of.emplace(0, 0);
        next = 1;
      }
    }
  }
  KitPalette palette{};
  for (size_t n = 0; n < rgbas.size(); ++n) {
    const std::vector<uint8_t>& rgba = rgbas[n];
    for (size_t i = 0, pixel = 0; i < rgba.size(); i += 4, ++pixel) {
      const Colour six{ToSixBit(rgba[i], rule), ToSixBit(rgba[i + 1], rule),
                       ToSixBit(rgba[i + 2], rule), rgba[i + 3]};
      // At next = 256 the cast wraps to 0, but a new colour then returns false below before that
      // value is used. A colour already seen keeps its first index.
      auto [at, added] = index_of.emplace(Key(six), static_cast<uint8_t>(next));
      if (added) {
        if (next == kEntries) return false;
        palette[3 * static_cast<size_t>(next)] = six.r;
        palette[3 * static_cast<size_t>(next) + 1] = six.g;
        palette[3 * static_cast<size_t>(next) + 2] = six.b;
        ++next;
      }
      kits[n].pixels[pixel] = at->second;
    }
  }
  // The palettes are filled in only on success. After a false return the pixels may be partly
  // written, and the callers overwrite them through TransparentFirst.
  for (KitPicture& kit : kits) kit.palette = palette;
  note = "Kept its " + std::to_string(next) + " colours, at the palette's 6 bits a value";
  return true;
}

// The quantiser's colours with the transparent one, if any, moved to entry 0
// and the pixels renumbered to match.
void TransparentFirst(Quantised& q, SixBitRule rule, KitPicture& kit) {
  // Starts as the identity, so indices stay as they are when no colour is transparent. With the
  // transparent colour at 5, order[0] becomes 5 and order[5] becomes 0, and pixels using either
  // number trade places.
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
  for (size_t i = 0; i < q.colours.size(); ++i) SetEntry(kit.palette, i, q.colours[i], rule);
  // order maps an old index to its new place: it is its own inverse (one swap).
  for (size_t i = 0; i < kit.pixels.size(); ++i) kit.pixels[i] = order[q.indices[i]];
}

std::string ReducedNote(size_t colours, bool dither) {
  return std::string("Reduced to ") + std::to_string(colours) + " colours" +
         (dither ? ", dithered" : ", not dithered");
}

// Every pixel as red, green, blue and alpha, alpha made 0 or 255.
std::vector<uint8_t> TwoLevelRgba(const Picture& p) {
  // True-colour pixels are already four bytes each. Indices must be expanded through the colour
  // table first, or TwoLevelAlpha would take four neighbouring indices for one pixel.
  if (!p.indexed) return TwoLevelAlpha(p);
  Picture rgba;
  rgba.pixels.resize(PixelCount(p) * 4);
  for (size_t i = 0; i < PixelCount(p); ++i) {
    const Colour c = PixelColour(p, i);
    rgba.pixels[4 * i] = c.r;
    rgba.pixels[4 * i + 1] = c.g;
    rgba.pixels[4 * i + 2] = c.b;
    rgba.pixels[4 * i + 3] = c.a;
  }
  return TwoLevelAlpha(rgba);
}

}  // namespace

uint8_t ToSixBit(uint8_t value, SixBitRule rule) {
  if (rule == SixBitRule::kShift) return static_cast<uint8_t>(value >> 2);
  // Adding 127 before dividing rounds to the nearest step: 3 gives 316 / 255 = 1, where the shift
  // gives 0. Both rules take 255 to 63 and 0 to 0.
  return static_cast<uint8_t>((value * 63 + 127) / 255);
}

const KitPalette& DefaultKitPalette() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const KitPalette palette = [] {
    KitPalette p{};
    std::copy(std::begin(kDefaultTable), std::end(kDefaultTable), p.begin());
    return p;
  }();
  return palette;
}

uint8_t NearestColour(const KitPalette& palette, Colour c, int first) {
  int best = first;
  // Larger than any possible distance, which is at most 3 x 255 x 255 = 195075, so the first entry
  // tried replaces it. The strict comparison below lets the lower index win a tie.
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
  // Colour 0 is the transparent one in every picture, with or without
  // see-through pixels, so that a colour gets the same index in all of them.
  auto map = [&](Colour c) -> uint8_t {
    return Transparent(c) ? 0 : NearestColour(palette, c, 1);
  };
  if (p.indexed) {
    // The nearest-colour search runs once per table entry, not once per pixel. All 256 slots are
    // filled, so a pixel index beyond the picture's table still finds a value.
    uint8_t lookup[kEntries];
    for (size_t i = 0; i < kEntries; ++i) {
      lookup[i] = map(i < p.colours.size() ? p.colours[i] : Colour{});
    }
    for (size_t i = 0; i < count; ++i) kit.pixels[i] = lookup[p.pixels[i]];
  } else {
    std::unordered_map<uint32_t, uint8_t> seen;
    for (size_t i = 0; i < count; ++i) {
      const Colour c = PixelColour(p, i);
      // The 0 is a placeholder, replaced at once when the colour is new. Repeated colours skip the
      // search through 255 entries.
      auto [at, added] = seen.emplace(Key(c), 0);
      if (added) at->second = map(c);
      kit.pixels[i] = at->second;
    }
  }
  kit.note = "Mapped onto the given palette by nearest colour";
  return kit;
}

KitPicture KeepIndexed(Picture&& p) {
  // Must come before the table and pixels are taken, since it may change both.
  MoveTransparentToZero(p);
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
    // KeepIndexed consumes its argument, so it is handed a copy and the caller's picture stays
    // whole.
    kit = KeepIndexed(Picture(p));
    return true;
  }
  std::vector<KitPicture> kits{Sized(p)};
  std::vector<std::vector<uint8_t>> rgbas{TwoLevelAlpha(p)};
  std::string note;
  if (ExactColours(rgbas, p.six_bit, kits, note)) {
    kit = std::move(kits[0]);
    kit.note = note;
    return true;
  }
  // kit is overwritten before the quantiser runs, so after a false return it holds no usable
  // picture.
  kit = std::move(kits[0]);
  Quantised q;
  if (!Quantise(rgbas[0], p.width, p.height, dither, q)) return false;
  TransparentFirst(q, p.six_bit, kit);
  kit.note = ReducedNote(q.colours.size(), dither);
  return true;
}

bool OwnColoursOfSet(const std::vector<Picture>& pictures, bool dither,
                     std::vector<KitPicture>& kits, std::string& note) {
  kits.clear();
  std::vector<std::vector<uint8_t>> rgbas;
  for (const Picture& p : pictures) {
    kits.push_back(Sized(p));
    rgbas.push_back(TwoLevelRgba(p));
  }
  // PCX pictures keep their rule of old; a set takes it when all are PCX.
  const bool all_shift = std::all_of(pictures.begin(), pictures.end(), [](const Picture& p) {
    return p.six_bit == SixBitRule::kShift;
  });
  // One palette can follow only one rule, so a mixed set is rounded. The test for an empty set is
  // needed because all_of is true of no pictures.
  const SixBitRule rule = all_shift && !pictures.empty() ? SixBitRule::kShift : SixBitRule::kRound;
  if (ExactColours(rgbas, rule, kits, note)) return true;

  std::vector<RgbaPicture> in;
  for (size_t i = 0; i < pictures.size(); ++i) {
    in.push_back({rgbas[i], pictures[i].width, pictures[i].height});
  }
  std::vector<Quantised> out;
  if (!QuantiseSet(in, dither, out)) return false;
  for (size_t i = 0; i < kits.size(); ++i) TransparentFirst(out[i], rule, kits[i]);
  note = ReducedNote(out.empty() ? 0 : out[0].colours.size(), dither);
  return true;
}

double MeanError(const Picture& p, const KitPicture& kit) {
  const size_t count = PixelCount(p);
  uint64_t total = 0, opaque = 0;
  for (size_t i = 0; i < count; ++i) {
    const Colour c = PixelColour(p, i);
    // Transparent pixels show no colour, so they count neither in the sum nor in the divisor. One
    // opaque pixel off by 3, 0 and 3 gives 6 / 3 = 2.0.
    if (Transparent(c)) continue;
    const size_t at = size_t{kit.pixels[i]} * 3;
    total += static_cast<uint64_t>(std::abs(vek2::EightBit(kit.palette[at]) - c.r) +
                                   std::abs(vek2::EightBit(kit.palette[at + 1]) - c.g) +
                                   std::abs(vek2::EightBit(kit.palette[at + 2]) - c.b));
    ++opaque;
  }
  return opaque == 0 ? 0.0 : static_cast<double>(total) / (3.0 * static_cast<double>(opaque));
}
