#include "imgconv/pcx.h"

#include <array>

#include "kit/file_name.h"
#include "kit/image_block.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/heap.h"

namespace {

constexpr uint8_t kManufacturer = 10;
constexpr uint8_t kVersion = 5;
constexpr uint8_t kRunMarker = 0xC0;  // two top bits set: the low six count
constexpr uint8_t kCountMask = 0x3F;

using PcxHeader = std::array<uint8_t, kPcxHeaderSize>;

int16_t Word(const PcxHeader& header, int offset) {
  return static_cast<int16_t>(header[offset] | header[offset + 1] << 8);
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

// The pixel data comes through a buffer of kPcxBufferSize bytes, filled again
// from the current file position each time it has been used up.
class PixelSource {
 public:
  explicit PixelSource(pc::DosFile& file) : file_(file) {}

  // The next byte of the file, or false at its end or on a read error.
  bool Next(uint8_t& byte) {
    if (taken_ == delivered_ && !Fill()) return false;
    byte = buffer_[taken_++];
    return true;
  }

 private:
  // A fill may deliver fewer bytes than asked for; only none at all, or a
  // read error, ends the data.
  bool Fill() {
    delivered_ = file_.BlockRead(buffer_.data(), kPcxBufferSize);
    taken_ = 0;
    return delivered_ > 0 && file_.Status() == 0;
  }

  pc::DosFile& file_;
  std::array<uint8_t, kPcxBufferSize> buffer_;
  uint32_t delivered_ = 0;
  uint32_t taken_ = 0;
};

// Decodes the run-length stream into pixels[0 .. count). The stream knows no
// lines: a run goes on into the next row, and bytes per line is never read.
// A run reaching past the last pixel is cut there. False when the file ends
// (or fails) before every pixel is stored.
bool DecodePixels(pc::DosFile& file, uint8_t* pixels, int32_t count) {
  PixelSource source(file);
  uint8_t* const end = pixels + count;
  uint8_t* out = pixels;
  uint8_t byte = 0;
  while (out < end) {
    if (!source.Next(byte)) return false;
    if (byte < kRunMarker) {
      *out++ = byte;
      continue;
    }
    int32_t run = byte & kCountMask;  // a run of 0 still takes its value byte
    uint8_t value = 0;
    if (!source.Next(value)) return false;
    if (run > end - out) run = static_cast<int32_t>(end - out);
    for (uint8_t* stop = out + run; out < stop;) *out++ = value;
  }
  return true;
}

// The last 768 bytes of the file, whatever precedes them, as 6-bit values.
bool ReadPalette(pc::DosFile& file, uint8_t* palette) {
  const int32_t size = file.Size();
  if (file.Status() != 0 || size < kPaletteSize) return false;
  if (!file.Seek(static_cast<uint32_t>(size - kPaletteSize))) return false;
  if (file.BlockRead(palette, kPaletteSize) != kPaletteSize || file.Status() != 0) {
    return false;
  }
  for (int i = 0; i < kPaletteSize; ++i) palette[i] >>= 2;
  return true;
}

bool ReadHeader(pc::DosFile& file, PcxHeader& header) {
  return file.BlockRead(header.data(), kPcxHeaderSize) == kPcxHeaderSize &&
         file.Status() == 0;
}

}  // namespace

std::string PcxFileName(const std::string& name) {
  return vek2::WithDefaultExtension(name, ".PCX");
}

bool LoadPcx(const std::string& name, uint8_t*& image, uint8_t* palette) {
  image = nullptr;
  pc::DosFile file;
  if (!file.Reset(PcxFileName(name))) return false;

  PcxHeader header{};
  if (!ReadHeader(file, header) || !IsVersion5(header)) return false;

  const int16_t width = Width(header);
  const int16_t height = Height(header);
  // No pixels, or too many for one block: no picture of the kit's.
  const int32_t block_size = vek2::ImageBlockSize(width, height);
  if (block_size == 0) return false;
  const int32_t pixels = int32_t{width} * height;

  auto* block = static_cast<uint8_t*>(pc::GetMem(static_cast<uint32_t>(block_size)));
  if (block == nullptr) return false;
  vek2::SetImageSize(block, width, height);

  bool ok = DecodePixels(file, vek2::ImagePixels(block), pixels);
  ok = ok && ReadPalette(file, palette);
  ok = file.Close() && ok;
  if (!ok) {
    pc::FreeMem(block, static_cast<uint32_t>(block_size));
    return false;
  }
  image = block;
  return true;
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
