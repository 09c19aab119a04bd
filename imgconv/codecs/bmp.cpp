#include "imgconv/codecs/bmp.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kUncompressed = 0;  // BI_RGB

uint32_t U16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at] | b[at + 1] << 8);
}
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

}  // namespace

bool LooksLikeBmp(std::span<const uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

PictureRead DecodeBmp(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  PictureRead result;
  if (bytes.size() < kFileHeader + 40) {
    result.problem = "the BMP file ends inside its header";
    return result;
  }
  const uint32_t data_at = U32(bytes, 10);
  const uint32_t info_size = U32(bytes, 14);
  if (info_size < 40 || kFileHeader + info_size > bytes.size()) {
    result.problem = "its BMP header (" + std::to_string(info_size) +
                     " bytes) is of a kind IMGCONV doesn't read; save it as a Windows BMP or a PNG";
    return result;
  }
  const auto width = static_cast<int32_t>(U32(bytes, 18));
  const auto raw_height = static_cast<int32_t>(U32(bytes, 22));
  const uint32_t bits = U16(bytes, 28);
  const uint32_t compression = U32(bytes, 30);
  const uint32_t used = U32(bytes, 46);
  const bool top_down = raw_height < 0;
  const int64_t height = top_down ? -int64_t{raw_height} : raw_height;

  if ((bits != 8 && bits != 24) || compression != kUncompressed) {
    result.problem = std::to_string(bits) + "-bit colour" +
                     (compression != kUncompressed ? std::string(", compressed") : std::string()) +
                     "; save it as an uncompressed 8-bit or 24-bit BMP, or a PNG";
    return result;
  }
  if (auto problem = SizeProblem(width, height, limits)) {
    result.problem = *problem;
    return result;
  }

  Picture p;
  p.width = width;
  p.height = static_cast<int32_t>(height);
  p.indexed = bits == 8;
  if (p.indexed) {
    const uint32_t count = used == 0 ? 256 : used;
    const size_t table_at = kFileHeader + info_size;
    if (count > 256 || table_at + size_t{count} * 4 > bytes.size()) {
      result.problem = "its colour table of " + std::to_string(count) +
                       " entries doesn't fit the file: the file is damaged";
      return result;
    }
    p.colours.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      const size_t at = table_at + size_t{i} * 4;
      p.colours[i] = {bytes[at + 2], bytes[at + 1], bytes[at], 255};
    }
  }

  const size_t per_pixel = bits / 8;
  const size_t row_bytes = size_t(width) * per_pixel;
  const size_t stride = (row_bytes + 3) & ~size_t{3};
  const size_t rows = static_cast<size_t>(height);
  // The last row need not carry its padding.
  if (data_at > bytes.size() || (bytes.size() - data_at) < stride * (rows - 1) + row_bytes) {
    result.problem = "the picture's data ends early: the file is cut short";
    return result;
  }
  const size_t out_per_pixel = p.indexed ? 1 : 4;
  p.pixels.resize(size_t(width) * rows * out_per_pixel);
  for (size_t y = 0; y < rows; ++y) {
    const uint8_t* in = bytes.data() + data_at + stride * (top_down ? y : rows - 1 - y);
    uint8_t* out = p.pixels.data() + y * size_t(width) * out_per_pixel;
    if (p.indexed) {
      std::copy(in, in + row_bytes, out);
      continue;
    }
    for (int32_t x = 0; x < width; ++x, in += 3, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = 255;
    }
  }
  // A pixel naming an entry past the table has no colour the file gives.
  if (p.indexed) {
    const auto past = std::find_if(p.pixels.begin(), p.pixels.end(),
                                   [&](uint8_t index) { return index >= p.colours.size(); });
    if (past != p.pixels.end()) {
      const auto at = static_cast<size_t>(past - p.pixels.begin());
      result.problem = "pixel " + std::to_string(at % size_t(width)) + "," +
                       std::to_string(at / size_t(width)) + " names colour " +
                       std::to_string(*past) + " of a table of " +
                       std::to_string(p.colours.size()) + " entries: the file is damaged";
      return result;
    }
  }
  p.kind = p.indexed ? "BMP, 8-bit palette" : "BMP, 24-bit colour";
  result.picture = std::move(p);
  return result;
}
