/*
 * Turns a TGA held in memory into a Picture, or into a sentence in problem with no picture set.
 * LooksLikeTga tests whether the header's fields agree, and DecodeTga runs it first, so the later
 * steps rely on the kinds and depths it lets through. Decoding follows the file's order with one
 * offset, at, which moves past the header and id field, the colour map and the pixel data. Pixels
 * are first gathered unpacked in stored; a second pass then puts them in their rows and columns
 * and converts their colours.
 */
#include "imgconv/codecs/tga.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kColourMapped = 1, kGrey = 3;  // and 2, true colour
constexpr uint8_t kRunLength = 8;  // added to the kind: 9, 10, 11
constexpr uint8_t kTopToBottom = 0x20, kRightToLeft = 0x10;

// Low byte first: the bytes 0x40 0x01 give 0x0140, which is 320. The caller makes sure that at + 1
// lies inside b.
uint32_t U16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at] | b[at + 1] << 8);
}

struct Header {
  uint8_t id_length, map_type, kind, map_entry_bits, depth, descriptor;
  uint32_t map_first, map_length, width, height;
};

// Needs at least kHeaderSize bytes. The run-length bit is cleared from kind, so 10 becomes 2 and
// packed and plain pictures share their tests; DecodeTga takes the bit from byte 2 itself.
Header ReadHeader(std::span<const uint8_t> b) {
  return {b[0],       b[1],       static_cast<uint8_t>(b[2] & ~kRunLength), b[7], b[16], b[17],
          U16(b, 3),  U16(b, 5),  U16(b, 12), U16(b, 14)};
}

bool EntryBitsKnown(uint8_t bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// A colour of 15, 16, 24 or 32 bits as the file stores it (blue first).
Colour ReadColour(const uint8_t* at, uint8_t bits, bool alpha) {
  if (bits <= 16) {
    const uint32_t v = static_cast<uint32_t>(at[0] | at[1] << 8);
    // Widens 0..31 to 0..255 with both ends kept: 31 gives 255 and 16 gives 131. The top bit of a
    // 16-bit colour is dropped and the colour is opaque.
    auto five = [](uint32_t x) { return static_cast<uint8_t>((x & 31) * 255 / 31); };
    return {five(v >> 10), five(v >> 5), five(v), 255};
  }
  return {at[2], at[1], at[0], bits == 32 && alpha ? at[3] : uint8_t{255}};
}

}  // namespace

bool LooksLikeTga(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) return false;
  const Header h = ReadHeader(bytes);
  // The mask passes 0 to 3 with or without the run-length bit; refusing kind 0 then leaves 1, 2,
  // 3, 9, 10 and 11.
  if ((bytes[2] & ~(kRunLength | 3)) != 0 || h.kind == 0 || h.map_type > 1 || h.width == 0 ||
      h.height == 0 || (bytes[17] & 0xC0) != 0) {
    return false;
  }
  if (h.kind == kColourMapped) return h.map_type == 1 && EntryBitsKnown(h.map_entry_bits) && h.depth == 8;
  // A grey or true-colour picture may carry a map as well. Its entry size must be known because
  // DecodeTga has to step over it to reach the pixels.
  if (h.map_type == 1 && !EntryBitsKnown(h.map_entry_bits)) return false;
  if (h.kind == kGrey) return h.depth == 8;
  return h.depth == 15 || h.depth == 16 || h.depth == 24 || h.depth == 32;
}

PictureRead DecodeTga(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  PictureRead result;
  if (!LooksLikeTga(bytes)) {
    result.problem = "its TGA header is of a kind IMGCONV doesn't read";
    return result;
  }
  const Header h = ReadHeader(bytes);
  const bool rle = (bytes[2] & kRunLength) != 0;
  // LooksLikeTga accepts these depths, so they get a message of their own here. Colour maps with
  // 15-bit or 16-bit entries are still read, since the pixels that use them are 8 bits deep.
  if (h.depth == 15 || h.depth == 16) {
    result.problem = std::to_string(h.depth) +
                     "-bit colour; save it as an 8-bit, 24-bit or 32-bit TGA, or a PNG";
    return result;
  }
  if (auto problem = SizeProblem(h.width, h.height, limits)) {
    result.problem = *problem;
    return result;
  }
  size_t at = kHeaderSize + h.id_length;
  // Rounded up to whole bytes: 15 and 16 bits take 2, 24 bits take 3 and 32 bits take 4.
  const size_t entry_bytes = h.map_type == 1 ? (h.map_entry_bits + 7u) / 8u : 0;
  const size_t map_bytes = entry_bytes * h.map_length;
  // Catches an id field that runs past the end too. From here on at is no larger than the file, so
  // bytes.size() - at can't wrap round.
  if (at + map_bytes > bytes.size()) {
    result.problem = "its colour map ends past the file's end: the file is cut short";
    return result;
  }
  // The descriptor's low four bits count the alpha bits. When they are 0, the fourth byte of a
  // 32-bit colour is ignored and the colour is opaque.
  const bool alpha = (h.descriptor & 0x0F) != 0;
  Picture p;
  p.width = static_cast<int32_t>(h.width);
  p.height = static_cast<int32_t>(h.height);
  p.indexed = h.kind == kColourMapped;
  if (p.indexed) {
    if (h.map_first + h.map_length > 256) {
      result.problem = "its colour map of " + std::to_string(h.map_length) + " entries from " +
                       std::to_string(h.map_first) + " goes past the 256 an 8-bit pixel names";
      return result;
    }
    // The table begins at index 0 so that a pixel's value indexes it directly: a map of 16 entries
    // from 16 gives 32 entries, the first 16 opaque black.
    p.colours.assign(h.map_first + h.map_length, Colour{0, 0, 0, 255});
    for (size_t i = 0; i < h.map_length; ++i) {
      p.colours[h.map_first + i] = ReadColour(bytes.data() + at + i * entry_bytes, h.map_entry_bits, alpha);
    }
  }
  at += map_bytes;

  // The pixels in file order, one to four bytes each.
  const size_t per_pixel = h.depth / 8u;
  const size_t count = size_t{h.width} * h.height;
  std::vector<uint8_t> stored(count * per_pixel);
  size_t got = 0;
  while (got < count) {
    if (!rle) {
      const size_t n = std::min(count * per_pixel, bytes.size() - at);
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), n, stored.begin());
      // Rounded down to whole pixels, so data short by a single byte already fails the check after
      // the loop.
      got = n / per_pixel;
      break;
    }
    if (at >= bytes.size()) break;
    const uint8_t packet = bytes[at++];
    // 0x83 means one stored pixel repeated 4 times, 0x03 means 4 pixels of their own. The run is
    // cut to the pixels still to come, so it can't write past stored.
    const size_t run = std::min<size_t>((packet & 0x7Fu) + 1u, count - got);
    const bool repeated = (packet & 0x80) != 0;
    const size_t wanted = repeated ? per_pixel : run * per_pixel;
    if (bytes.size() - at < wanted) break;
    for (size_t i = 0; i < run; ++i) {
      const size_t from = at + (repeated ? 0 : i * per_pixel);
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), per_pixel,
                  stored.begin() + static_cast<std::ptrdiff_t>((got + i) * per_pixel));
    }
    // A raw packet cut by the picture's end still holds its own pixels.
    at += repeated ? per_pixel : ((packet & 0x7Fu) + 1u) * per_pixel;
    got += run;
    if (at > bytes.size()) at = bytes.size();
  }
  if (got < count) {
    result.problem = "the picture's data ends after " + std::to_string(got) + " of its " +
                     std::to_string(count) + " pixels: the file is cut short";
    return result;
  }

  const size_t out_per_pixel = p.indexed ? 1 : 4;
  p.pixels.resize(count * out_per_pixel);
  const bool top_down = (h.descriptor & kTopToBottom) != 0;
  const bool mirrored = (h.descriptor & kRightToLeft) != 0;
  for (size_t y = 0; y < h.height; ++y) {
    // Rows are stored bottom first unless the flag is set: of 200 rows, the first one stored goes
    // to row 199.
    const size_t row = top_down ? y : h.height - 1 - y;
    for (size_t x = 0; x < h.width; ++x) {
      const size_t column = mirrored ? h.width - 1 - x : x;
      const uint8_t* in = stored.data() + (y * h.width + x) * per_pixel;
      uint8_t* out = p.pixels.data() + (row * h.width + column) * out_per_pixel;
      if (p.indexed) {
        if (in[0] >= p.colours.size()) {
          result.problem = "pixel " + std::to_string(column) + "," + std::to_string(row) +
                           " names colour " + std::to_string(in[0]) + " past its colour map: the "
                           "file is damaged";
          return result;
        }
        out[0] = in[0];
      } else if (h.kind == kGrey) {
        out[0] = out[1] = out[2] = in[0];
        out[3] = 255;
      } else {
        const Colour c = ReadColour(in, h.depth, alpha);
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
      }
    }
  }
  p.kind = std::string("TGA, ") +
           (p.indexed ? "8-bit colour map" : h.kind == kGrey ? "8-bit greyscale"
                                                            : std::to_string(h.depth) + "-bit colour") +
           (rle ? ", run-length encoded" : "");
  result.picture = std::move(p);
  return result;
}
