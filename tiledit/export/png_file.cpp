// The PNG writer, on libpng. No libpng type leaves this file.
#include "tiledit/export/png_file.h"

#include <png.h>

#include <vector>

#include "kit/palette_block.h"
#include "tiledit/export/output_file.h"

namespace tiledit {
namespace {

constexpr int kColours = 256;
// A failed write isn't reported to libpng, which carries on; the file remembers it, and
// EncodeIndexedPng asks for it at the end.
void WriteBytes(png_structp png, png_bytep bytes, size_t count) {
  static_cast<OutputFile*>(png_get_io_ptr(png))->Write(bytes, static_cast<uint32_t>(count));
}

// Has to exist though it does nothing: given no flush routine, libpng may use its own, which
// expects a C FILE.
void Flush(png_structp) {}

// Frees whatever was created, also when making the info failed. It lives in Encode's caller, so an
// error jump doesn't skip its destructor.
struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// libpng reports its own errors by jumping back into this routine, so it
// makes nothing with a destructor between its setjmp and its end.
bool Encode(PngWriter& writer, OutputFile& file, uint32_t width, uint32_t height,
            const png_color* palette, const PngRowSource& rows, png_bytep row) {
  // Gives 0 when first passed; an error in the calls below comes back here with another value.
  if (setjmp(png_jmpbuf(writer.png)) != 0) return false;
  png_set_write_fn(writer.png, &file, WriteBytes, Flush);
  png_set_user_limits(writer.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);  // all that PNG holds
  png_set_IHDR(writer.png, writer.info, width, height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(writer.png, writer.info, palette, kColours);
  png_write_info(writer.png, writer.info);
  for (uint32_t y = 0; y < height; ++y) {
    rows(y, row);
    png_write_row(writer.png, row);
  }
  png_write_end(writer.png, nullptr);
  return true;
}

}  // namespace

bool WriteIndexedPng(const std::string& name, uint32_t width, uint32_t height,
                     const uint8_t* palette, const PngRowSource& rows) {
  OutputFile file(name);
  // When encoding fails Finish isn't reached, and the unfinished file is thrown away on return.
  return EncodeIndexedPng(file, width, height, palette, rows) && file.Finish();
}

bool EncodeIndexedPng(OutputFile& file, uint32_t width, uint32_t height, const uint8_t* palette,
                      const PngRowSource& rows) {
  if (width == 0 || height == 0 || width > PNG_UINT_31_MAX || height > PNG_UINT_31_MAX)
    return false;
  png_color colours[kColours];
  for (int i = 0; i < kColours; ++i)
    colours[i] = {vek2::EightBit(palette[i * 3]), vek2::EightBit(palette[i * 3 + 1]),
                  vek2::EightBit(palette[i * 3 + 2])};
  // One row serves the whole picture. It is made here because Encode may hold nothing with a
  // destructor.
  std::vector<png_byte> row(width);
  PngWriter writer;
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (writer.png == nullptr) return false;
  writer.info = png_create_info_struct(writer.png);
  if (writer.info == nullptr) return false;
  // Encode vouches for libpng alone, so the file's own writes are checked too.
  return Encode(writer, file, width, height, colours, rows, row.data()) && file.Good();
}

}  // namespace tiledit
