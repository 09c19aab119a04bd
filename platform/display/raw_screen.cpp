// The raw screen dump: the 64000 bytes of display memory, then the 768 DAC
// values, as they stand.
#include <cstdio>

#include "platform/display/snapshot.h"
#include "platform/vga.h"

namespace pc::display {

bool WriteRawScreen(const std::string& path, const uint8_t* pixels, const uint8_t* dac) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(pixels, 1, kDisplaySize, file) == static_cast<size_t>(kDisplaySize) &&
            std::fwrite(dac, 1, kDacSize, file) == static_cast<size_t>(kDacSize);
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

}  // namespace pc::display
