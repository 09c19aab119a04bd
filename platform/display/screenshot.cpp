/*
 * Names capture files by local time and writes the screen as a scaled RGB PNG: DAC values become
 * 32-bit colours, Scaler draws with them into memory, and WritePng encodes that buffer.
 */
#include "platform/display/screenshot.h"

#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/display/scaler.h"
#include "platform/display/snapshot.h"
#include "platform/vga.h"

namespace pc::display {
namespace {

constexpr int kColours = 256;

// Links are not followed, so a dangling link counts as taken, as does a path whose status cannot
// be read.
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
  // The stem must be free with both endings; each try restarts from base, giving -2, then -3.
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
    // Red takes the lowest byte, which a little-endian host stores first: DAC 63, 32, 0 becomes
    // 0x000082FF, bytes FF 82 00 00.
    colours[i] = uint32_t{EightBit(dac[i * 3])} | uint32_t{EightBit(dac[i * 3 + 1])} << 8 |
                 uint32_t{EightBit(dac[i * 3 + 2])} << 16;
  }
  Scaler scaler;
  scaler.Configure(width, height, filter);
  std::vector<uint32_t> picture(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Null change flags make Draw fill every row of the new buffer.
  scaler.Draw(pixels, colours.data(), nullptr, reinterpret_cast<uint8_t*>(picture.data()),
              width * static_cast<int>(sizeof(uint32_t)));

  // The null palette selects RGB output, which drops each pixel's fourth byte.
  return WritePng(path, width, height, nullptr, reinterpret_cast<const uint8_t*>(picture.data()),
                  static_cast<size_t>(width) * sizeof(uint32_t));
}

}  // namespace pc::display
