#include "platform/display/snapshot.h"

#include <png.h>

#include <vector>

#include "platform/display/output_file.h"
#include "platform/vga.h"

namespace pc::display {
namespace {

constexpr int kColours = 256;

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint8_t* dac, const uint8_t* rows,
              size_t stride) {
  // The picture is made in memory, then replaces the file in one step.
  std::vector<uint8_t> bytes;
  volatile bool ok = false;  // set after the jump point
  {
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (writer.png) writer.info = png_create_info_struct(writer.png);
    // libpng reports its errors by jumping back here; nothing with a
    // destructor is made between the setjmp and the end of the writing.
    if (writer.info && setjmp(png_jmpbuf(writer.png)) == 0) {
      png_set_write_fn(writer.png, &bytes, Append, NoFlush);
      png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                   dac ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                   PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_color palette[kColours];
      if (dac) {
        for (int i = 0; i < kColours; ++i) {
          palette[i].red = EightBit(dac[i * 3]);
          palette[i].green = EightBit(dac[i * 3 + 1]);
          palette[i].blue = EightBit(dac[i * 3 + 2]);
        }
        png_set_PLTE(writer.png, writer.info, palette, kColours);
      }
      png_write_info(writer.png, writer.info);
      if (!dac) png_set_filler(writer.png, 0, PNG_FILLER_AFTER);  // rows carry an unused fourth byte
      for (int y = 0; y < height; ++y) {
        png_write_row(writer.png, const_cast<png_bytep>(rows + static_cast<size_t>(y) * stride));
      }
      png_write_end(writer.png, nullptr);
      ok = true;
    }
  }
  if (!ok) return false;
  const std::unique_ptr<OutputFile> file = OpenOutputFile(path);
  return file->Write(bytes.data(), static_cast<uint32_t>(bytes.size())) && file->Commit();
}

bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, const uint8_t* dac) {
  return WritePng(path, kScreenWidth, kScreenHeight, dac, pixels, kScreenWidth);
}

}  // namespace pc::display
