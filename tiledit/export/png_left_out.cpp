// The web page's build has no libpng: a PNG export fails there, and the
// other formats write as everywhere.
#include "tiledit/export/png_file.h"

namespace tiledit {

bool WriteIndexedPng(const std::string&, uint32_t, uint32_t, const uint8_t*, const PngRowSource&) {
  return false;
}

}  // namespace tiledit
