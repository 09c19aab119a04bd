/*
 * Turns the bytes of a BMP file into a Picture of either one palette index or four RGBA bytes a
 * pixel. DecodeBmp checks the header sizes, the pairing of compression and bit depth, the
 * picture's size, then the colour table or masks, and last the pixel data; later steps rely on the
 * earlier ones. Run-length encoded pixels go through DecodeRle, the channels of 32-bit pixels
 * through Channel, and other rows are handled in DecodeBmp's own loop. Output rows run top to
 * bottom whatever the file's order. A failed check returns at once with its reason in problem.
 */
#include "imgconv/codecs/bmp.h"

#include <algorithm>
#include <bit>
#include <string>

namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kUncompressed = 0;  // BI_RGB
constexpr uint32_t kRle8 = 1;          // BI_RLE8
constexpr uint32_t kRle4 = 2;          // BI_RLE4
constexpr uint32_t kBitFields = 3;     // BI_BITFIELDS
constexpr uint32_t kAlphaBitFields = 6;  // BI_ALPHABITFIELDS

// Little-endian, without a bounds check: the caller must know that at + 1, or at + 3 for U32, lies
// inside the bytes. The bytes 0x36 0x01 give 0x0136, which is 310.
uint32_t U16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at] | b[at + 1] << 8);
}
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

// One channel of a 32-bit pixel by its mask, widened to 8 bits; a channel
// without a mask reads as if_none.
uint8_t Channel(uint32_t pixel, uint32_t mask, uint8_t if_none) {
  if (mask == 0) return if_none;
  // Moves the mask down to bit 0. For the mask 0x7C00 shift is 10 and max is 31, so a value of 16
  // becomes 16 * 255 / 31 = 131.
  const int shift = std::countr_zero(mask);
  const uint32_t top = mask >> shift;
  const uint32_t value = (pixel & mask) >> shift;
  // A mask of holes is taken by its lowest run of bits.
  const uint32_t bits = static_cast<uint32_t>(std::countr_one(top));
  // A 32-bit shift by 32 is undefined, so a full mask has its maximum written out. With holes the
  // value can exceed max: the mask 5 gives max 1, and a value of 4 is clamped to 1 and reads as
  // 255.
  const uint32_t max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
  return static_cast<uint8_t>(static_cast<uint64_t>(std::min(value, max)) * 255u / max);
}

// The header in a form the decoders share: height is the magnitude, with its sign moved into
// top_down, and data_at counts from the start of the file.
struct Layout {
  int32_t width = 0;
  int64_t height = 0;
  bool top_down = false;
  uint32_t bits = 0, compression = 0;
  size_t data_at = 0;
};

// Run-length encoded pixels (RLE8, or RLE4 with two pixels a byte) into
// indices, bottom row first as the file stores them; pixels the codes skip
// are colour 0. False with why when the codes run past the file.
bool DecodeRle(std::span<const uint8_t> bytes, const Layout& l, std::vector<uint8_t>& out,
               std::string& problem) {
  const auto width = static_cast<size_t>(l.width);
  const auto height = static_cast<size_t>(l.height);
  out.assign(width * height, 0);
  const bool four = l.compression == kRle4;
  size_t at = l.data_at, x = 0, y = 0;  // y counts from the bottom row
  auto put = [&](uint8_t index) {
    // A pixel outside the picture is dropped but x still advances, so a run too long for its row
    // is clipped at the right edge and doesn't wrap into the next one.
    if (x < width && y < height) out[(height - 1 - y) * width + x] = index;
    ++x;
  };
  while (y < height) {
    if (at + 2 > bytes.size()) {
      problem = "the picture's data ends before its end code: the file is cut short";
      return false;
    }
    const uint8_t count = bytes[at], value = bytes[at + 1];
    at += 2;
    if (count > 0) {  // a run
      for (size_t i = 0; i < count; ++i) {
        // RLE4 alternates the two halves of the byte, high half first: count 3 with value 0x3A
        // writes 3, 10, 3.
        put(four ? static_cast<uint8_t>(i % 2 == 0 ? value >> 4 : value & 15) : value);
      }
      continue;
    }
    if (value == 0) {  // end of the line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of the picture
      return true;
    } else if (value == 2) {  // move right and up
      // Leaving the loop here, with y still below height, leads to the cut-short message after it.
      if (at + 2 > bytes.size()) break;
      // Both moves are relative and unchecked here: put drops what lies too far right, and a y at
      // or past height ends the loop as a finished picture.
      x += bytes[at];
      y += bytes[at + 1];
      at += 2;
    } else {  // value pixels as they are, padded to a word
      // Bytes that hold the pixels: 5 of them take 5 bytes in RLE8 and (5 + 1) / 2 = 3 in RLE4.
      const size_t stored = four ? (value + 1u) / 2u : value;
      if (at + stored > bytes.size()) break;
      for (size_t i = 0; i < value; ++i) {
        const uint8_t b = bytes[at + (four ? i / 2 : i)];
        put(four ? static_cast<uint8_t>(i % 2 == 0 ? b >> 4 : b & 15) : b);
      }
      // Rounds up to an even count, so 3 stored bytes advance by 4. If the padding byte is absent,
      // at ends past the data and the check at the top of the loop catches it.
      at += (stored + 1) & ~size_t{1};
    }
  }
  // Once all rows are passed the picture counts as complete, even without an end code.
  if (y >= height) return true;
  problem = "the picture's data ends before its end code: the file is cut short";
  return false;
}

}  // namespace

bool LooksLikeBmp(std::span<const uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

PictureRead DecodeBmp(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  PictureRead result;
  // These 54 bytes cover the furthest fixed field read below, four bytes at offset 46.
  if (bytes.size() < kFileHeader + 40) {
    result.problem = "the BMP file ends inside its header";
    return result;
  }
  const uint32_t info_size = U32(bytes, 14);
  if (info_size < 40 || kFileHeader + info_size > bytes.size()) {
    result.problem = "its BMP header (" + std::to_string(info_size) +
                     " bytes) is of a kind IMGCONV doesn't read; save it as a Windows BMP or a PNG";
    return result;
  }
  Layout l;
  l.data_at = U32(bytes, 10);
  l.width = static_cast<int32_t>(U32(bytes, 18));
  const auto raw_height = static_cast<int32_t>(U32(bytes, 22));
  l.bits = U16(bytes, 28);
  l.compression = U32(bytes, 30);
  const uint32_t used = U32(bytes, 46);
  l.top_down = raw_height < 0;
  // Widened before the sign is changed, because -2147483648 has no positive counterpart in 32
  // bits.
  l.height = l.top_down ? -int64_t{raw_height} : raw_height;

  // Just these pairings go on. They leave 8 bits, or 4 with RLE4, as the indexed depths, and 24 or
  // 32 bits as whole bytes a pixel, which the row arithmetic below depends on.
  const bool rle = (l.compression == kRle8 && l.bits == 8) || (l.compression == kRle4 && l.bits == 4);
  const bool fields = (l.compression == kBitFields || l.compression == kAlphaBitFields) && l.bits == 32;
  const bool plain = l.compression == kUncompressed && (l.bits == 8 || l.bits == 24 || l.bits == 32);
  if (!rle && !fields && !plain) {
    const bool in_fields = l.compression == kBitFields || l.compression == kAlphaBitFields;
    result.problem = std::to_string(l.bits) + "-bit colour" +
                     (in_fields                             ? std::string(" in bit fields")
                      : l.compression != kUncompressed ? std::string(", compressed")
                                                           : std::string()) +
                     "; save it as an 8-bit (or RLE), 24-bit or 32-bit BMP, or a PNG";
    return result;
  }
  if (rle && l.top_down) {
    result.problem = "a run-length encoded picture stored top row first, which the format doesn't "
                     "allow: the file is damaged";
    return result;
  }
  // Must come before the buffers are sized and before height is narrowed to 32 bits.
  if (auto problem = SizeProblem(l.width, l.height, limits)) {
    result.problem = *problem;
    return result;
  }

  Picture p;
  p.width = l.width;
  p.height = static_cast<int32_t>(l.height);
  p.indexed = l.bits <= 8;
  if (p.indexed) {
    const uint32_t max = 1u << l.bits;
    // A count of 0 stands for the full table: 256 entries at 8 bits, 16 at 4 bits. So the table is
    // never empty, and index 0, which DecodeRle leaves in skipped pixels, always has a colour.
    const uint32_t count = used == 0 ? max : used;
    const size_t table_at = kFileHeader + info_size;
    if (count > max || table_at + size_t{count} * 4 > bytes.size()) {
      result.problem = "its colour table of " + std::to_string(count) +
                       " entries doesn't fit the file: the file is damaged";
      return result;
    }
    p.colours.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      const size_t at = table_at + size_t{i} * 4;
      // Entries are stored blue, green, red and a fourth byte, which is ignored; each colour is
      // opaque.
      p.colours[i] = {bytes[at + 2], bytes[at + 1], bytes[at], 255};
    }
  }
  // The masks of 32-bit pixels: in the header's own fields (or just after a
  // 40-byte header); BI_RGB's are fixed, without alpha.
  uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
  if (fields) {
    const size_t masks_at = kFileHeader + 40;
    // Offset 54 serves both layouts, inside a longer header or right after a 40-byte one. With
    // three masks the fourth stays 0, and Channel then gives alpha 255.
    const size_t count = l.compression == kAlphaBitFields || info_size >= 56 ? 4 : 3;
    if (masks_at + count * 4 > bytes.size()) {
      result.problem = "its bit fields end past the file's end: the file is cut short";
      return result;
    }
    for (size_t i = 0; i < count; ++i) masks[i] = U32(bytes, masks_at + 4 * i);
  }

  const size_t rows = static_cast<size_t>(l.height);
  const size_t out_per_pixel = p.indexed ? 1 : 4;
  if (rle) {
    if (l.data_at > bytes.size()) {
      result.problem = "the picture's data starts past the file's end: the file is cut short";
      return result;
    }
    if (!DecodeRle(bytes, l, p.pixels, result.problem)) return result;
  } else {
    const size_t per_pixel = l.bits / 8;
    const size_t row_bytes = size_t(l.width) * per_pixel;
    // Rows start on multiples of 4 bytes: 5 pixels of 24 bits take 15 bytes and a stride of 16.
    // Three such rows need at least 16 * 2 + 15 = 47 bytes.
    const size_t stride = (row_bytes + 3) & ~size_t{3};
    // The last row need not carry its padding.
    if (l.data_at > bytes.size() || (bytes.size() - l.data_at) < stride * (rows - 1) + row_bytes) {
      result.problem = "the picture's data ends early: the file is cut short";
      return result;
    }
    p.pixels.resize(size_t(l.width) * rows * out_per_pixel);
    for (size_t y = 0; y < rows; ++y) {
      // For a bottom-up file of 3 rows, output row 0 comes from stored row 2.
      const uint8_t* in = bytes.data() + l.data_at + stride * (l.top_down ? y : rows - 1 - y);
      uint8_t* out = p.pixels.data() + y * size_t(l.width) * out_per_pixel;
      if (p.indexed) {
        std::copy(in, in + row_bytes, out);
        continue;
      }
      for (int32_t x = 0; x < l.width; ++x, in += per_pixel, out += 4) {
        if (l.bits == 24) {
          out[0] = in[2], out[1] = in[1], out[2] = in[0], out[3] = 255;
          continue;
        }
        const uint32_t v = uint32_t{in[0]} | uint32_t{in[1]} << 8 | uint32_t{in[2]} << 16 |
                           uint32_t{in[3]} << 24;
        out[0] = Channel(v, masks[0], 0);
        out[1] = Channel(v, masks[1], 0);
        out[2] = Channel(v, masks[2], 0);
        out[3] = Channel(v, masks[3], 255);
      }
    }
  }
  // A pixel naming an entry past the table has no colour the file gives.
  if (p.indexed) {
    const auto past = std::find_if(p.pixels.begin(), p.pixels.end(),
                                   [&](uint8_t index) { return index >= p.colours.size(); });
    if (past != p.pixels.end()) {
      // The offset is turned back into a position: 23 in a picture 10 wide is pixel 3,2.
      const auto at = static_cast<size_t>(past - p.pixels.begin());
      result.problem = "pixel " + std::to_string(at % size_t(l.width)) + "," +
                       std::to_string(at / size_t(l.width)) + " names colour " +
                       std::to_string(*past) + " of a table of " +
                       std::to_string(p.colours.size()) + " entries: the file is damaged";
      return result;
    }
  }
  // Compression is tested first because the run-length encoded pictures are indexed too.
  p.kind = l.compression == kRle8   ? "BMP, 8-bit palette, run-length encoded"
           : l.compression == kRle4 ? "BMP, 4-bit palette, run-length encoded"
           : p.indexed              ? "BMP, 8-bit palette"
           : l.bits == 24           ? "BMP, 24-bit colour"
           : fields                 ? "BMP, 32-bit colour in bit fields"
                                    : "BMP, 32-bit colour";
  result.picture = std::move(p);
  return result;
}
