#include "platform/display/screenshot.h"

#include <png.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/display/scaler.h"
#include "platform/display/snapshot.h"
#include "platform/vga.h"

namespace pc::display {
namespace {

constexpr int kColours = 256;

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

bool Taken(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::string FreshCaptureStem(const std::string& folder, const char* first_ending, const char* second_ending) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "vek2-%Y%m%d-%H%M%S", &local);
  std::string base = (folder.empty() || folder == "." ? std::string() : folder + "/") + stamp;
  std::string stem = base;
  for (int n = 2; Taken(stem + first_ending) || (*second_ending && Taken(stem + second_ending)); ++n) {
    stem = base + "-" + std::to_string(n);
  }
  return stem;
}

bool WriteShownPng(const std::string& path, const uint8_t* pixels, const uint8_t* dac, int width, int height,
                   Filter filter) {
  // Drawn by the window's own scaler, in bytes red, green, blue, unused.
  std::vector<uint32_t> colours(kColours);
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = uint32_t{EightBit(dac[i * 3])} | uint32_t{EightBit(dac[i * 3 + 1])} << 8 |
                 uint32_t{EightBit(dac[i * 3 + 2])} << 16;
  }
  Scaler scaler;
  scaler.Configure(width, height, filter);
  std::vector<uint32_t> picture(static_cast<size_t>(width) * static_cast<size_t>(height));
  scaler.Draw(pixels, colours.data(), nullptr, reinterpret_cast<uint8_t*>(picture.data()),
              width * static_cast<int>(sizeof(uint32_t)));

  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  volatile bool ok = false;  // set after the jump point
  {
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (writer.png) writer.info = png_create_info_struct(writer.png);
    // libpng reports its errors by jumping back here; nothing with a
    // destructor is made between the setjmp and the end of the writing.
    if (writer.info && setjmp(png_jmpbuf(writer.png)) == 0) {
      png_init_io(writer.png, file);
      png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                   PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
      png_write_info(writer.png, writer.info);
      png_set_filler(writer.png, 0, PNG_FILLER_AFTER);  // rows carry an unused fourth byte
      for (int y = 0; y < height; ++y) {
        png_write_row(writer.png, reinterpret_cast<png_bytep>(picture.data() + static_cast<size_t>(y) * static_cast<size_t>(width)));
      }
      png_write_end(writer.png, nullptr);
      ok = true;
    }
  }
  bool closed = std::fclose(file) == 0;
  return ok && closed;
}

}  // namespace pc::display
