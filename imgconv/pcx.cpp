#include "imgconv/pcx.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "kit/file_name.h"
#include "kit/image_block.h"
#include "platform/console.h"
#include "platform/files.h"

const char* const kPcxUnmarkedPalette =
    "Warning: no 0Ch byte stands before the palette; the file's last 768 bytes were taken as its "
    "colours.";

namespace {

constexpr uint8_t kManufacturer = 10;
constexpr uint8_t kVersion = 5;
constexpr uint8_t kRunMarker = 0xC0;  // two top bits set: the low six count
constexpr uint8_t kCountMask = 0x3F;
constexpr uint8_t kPaletteMarker = 0x0C;
constexpr int kBitsOffset = 3;
constexpr int kPlanesOffset = 65;
constexpr int kBytesPerLineOffset = 66;

using PcxHeader = std::array<uint8_t, kPcxHeaderSize>;

int16_t Word(const PcxHeader& header, int offset) {
  return static_cast<int16_t>(header[static_cast<size_t>(offset)] |
                              header[static_cast<size_t>(offset) + 1] << 8);
}

bool IsVersion5(const PcxHeader& header) {
  return header[0] == kManufacturer && header[1] == kVersion;
}

// Width and height in 16-bit arithmetic: only the corners' difference counts.
int16_t Width(const PcxHeader& header) {
  return static_cast<int16_t>(Word(header, 8) - Word(header, 4) + 1);
}

int16_t Height(const PcxHeader& header) {
  return static_cast<int16_t>(Word(header, 10) - Word(header, 6) + 1);
}

// Encoded bytes a line: the bytes-per-line field when it is larger than the
// width (padded lines), else the width itself.
int32_t Stride(const PcxHeader& header, int32_t width) {
  const auto field = static_cast<uint16_t>(Word(header, kBytesPerLineOffset));
  return std::max<int32_t>(field, width);
}

// Why the header can't be read as a picture within limits, or empty.
std::string HeaderProblem(const PcxHeader& header, const PictureLimits& limits) {
  if (header[0] != kManufacturer) {
    return "it is not a picture IMGCONV reads (PCX, PNG, GIF, BMP, TGA, JPEG or Aseprite)";
  }
  if (header[1] != kVersion) {
    return "it is a PCX file of version " + std::to_string(header[1]) +
           ", which has no 256-colour palette; save it as a 256-colour PCX or a PNG";
  }
  const int bits = header[kBitsOffset];
  const int planes = header[kPlanesOffset];
  if (bits != 8 || planes != 1) {
    return std::to_string(bits * planes) + "-bit colour in " + std::to_string(planes) +
           (planes == 1 ? " plane" : " planes") +
           "; save it as a 256-colour picture or a PNG";
  }
  return SizeProblem(Width(header), Height(header), limits).value_or("");
}

// The pixel data after the header, a byte at a time.
class MemorySource {
 public:
  explicit MemorySource(std::span<const uint8_t> bytes) : at_(bytes.data()), end_(at_ + bytes.size()) {}
  bool Next(uint8_t& byte) {
    if (at_ == end_) return false;
    byte = *at_++;
    return true;
  }
  size_t Left() const { return static_cast<size_t>(end_ - at_); }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
};

// Decodes the run-length stream into count pixels, cut into rows of the
// width: a run goes on into the next row, and one reaching past the last
// pixel is cut there. Returns the number of pixels stored: fewer than all
// when the data ends (or fails) first.
int64_t DecodeStream(MemorySource& source, uint8_t* pixels, int64_t count) {
  uint8_t* const end = pixels + count;
  uint8_t* out = pixels;
  uint8_t byte = 0;
  while (out < end) {
    if (!source.Next(byte)) break;
    if (byte < kRunMarker) {
      *out++ = byte;
      continue;
    }
    int64_t run = byte & kCountMask;  // a run of 0 still takes its value byte
    uint8_t value = 0;
    if (!source.Next(value)) break;
    if (run > end - out) run = end - out;
    if (run == 1) {
      *out++ = value;
      continue;
    }
    for (uint8_t* stop = out + run; out < stop;) *out++ = value;
  }
  return out - pixels;
}

// The same for lines of stride bytes longer than the width: each line gives
// its first width bytes to a row and the rest, its padding, is dropped; a
// run may cross from one line into the next.
int64_t DecodePaddedLines(MemorySource& source, uint8_t* pixels, int32_t width, int32_t height,
                          int32_t stride) {
  const int64_t total = int64_t{width} * height;
  int64_t stored = 0;
  int32_t column = 0;
  uint8_t byte = 0;
  while (stored < total) {
    if (!source.Next(byte)) return stored;
    int32_t run = 1;
    uint8_t value = byte;
    if (byte >= kRunMarker) {
      run = byte & kCountMask;
      if (!source.Next(value)) return stored;
    }
    for (; run > 0 && stored < total; --run) {
      if (column < width) pixels[stored++] = value;
      if (++column == stride) column = 0;
    }
  }
  return stored;
}

int64_t DecodePixels(MemorySource& source, uint8_t* pixels, int32_t width, int32_t height,
                     int32_t stride) {
  if (stride == width) return DecodeStream(source, pixels, int64_t{width} * height);
  return DecodePaddedLines(source, pixels, width, height, stride);
}

std::string DataEndsProblem(int64_t stored, int64_t total) {
  return "the picture's data ends after " + std::to_string(stored) + " of its " +
         std::to_string(total) + " pixels: the file is cut short";
}


bool ReadHeader(pc::DosFile& file, PcxHeader& header) {
  return file.BlockRead(header.data(), kPcxHeaderSize) == kPcxHeaderSize &&
         file.Status() == 0;
}

}  // namespace

std::string PcxFileName(const std::string& name) {
  return vek2::WithDefaultExtension(name, ".PCX");
}

void ShowPcxInfo(const std::string& name) {
  const std::string file_name = PcxFileName(name);
  pc::DosFile file;
  if (!file.Reset(file_name)) return;
  PcxHeader header{};
  const bool read = ReadHeader(file, header);
  const bool closed = file.Close();
  if (!read || !closed || !IsVersion5(header)) return;

  // Fixed text: every version 5 file is announced as "3.0".
  pc::console::WriteLn(file_name + " : PCX File Version 3.0");
  pc::console::WriteLn("Size: " + std::to_string(Width(header)) + "x" +
                       std::to_string(Height(header)));
}

PictureRead DecodePcx(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  PictureRead result;
  if (bytes.size() < kPcxHeaderSize) {
    result.problem = bytes.empty() || bytes[0] == kManufacturer
                         ? "the file ends inside its 128-byte header"
                         : "it is not a picture IMGCONV reads (PCX, PNG, GIF, BMP, TGA, JPEG or Aseprite)";
    return result;
  }
  PcxHeader header;
  std::copy_n(bytes.begin(), kPcxHeaderSize, header.begin());
  result.problem = HeaderProblem(header, limits);
  if (!result.problem.empty()) return result;

  Picture p;
  p.width = Width(header);
  p.height = Height(header);
  p.indexed = true;
  p.six_bit = SixBitRule::kShift;
  p.kind = "PCX, version 5, 256 colours";
  p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  MemorySource source(bytes.subspan(kPcxHeaderSize));
  const int64_t total = int64_t{p.width} * p.height;
  const int64_t stored = DecodePixels(source, p.pixels.data(), p.width, p.height,
                                      Stride(header, p.width));
  if (stored != total) {
    result.problem = DataEndsProblem(stored, total);
    return result;
  }
  // After the pixels (and what is left of the last line's padding) come a
  // 0Ch byte and the 768 colour bytes. Fewer would take colours from the
  // wrong bytes: the picture is refused.
  const size_t left = source.Left();
  const size_t padding = static_cast<size_t>(Stride(header, p.width) - p.width);
  size_t followed = left;  // the bytes after the 0Ch byte, or after the pixels without one
  for (size_t i = 0; i <= padding && i < left; ++i) {
    if (bytes[bytes.size() - left + i] != kPaletteMarker) continue;
    followed = left - i - 1;
    break;
  }
  if (followed < size_t{kPaletteSize}) {
    result.problem = "the palette is cut short: " + std::to_string(followed) +
                     " colour bytes follow the picture's data, where 768 belong";
    return result;
  }
  const uint8_t* colours = bytes.data() + bytes.size() - kPaletteSize;
  p.colours.resize(256);
  for (size_t i = 0; i < 256; ++i) {
    p.colours[i] = {colours[3 * i], colours[3 * i + 1], colours[3 * i + 2], 255};
  }
  const bool marked = bytes.size() > kPcxHeaderSize + kPaletteSize &&
                      bytes[bytes.size() - kPaletteSize - 1] == kPaletteMarker;
  if (!marked) result.warnings.push_back(kPcxUnmarkedPalette);
  result.picture = std::move(p);
  return result;
}
