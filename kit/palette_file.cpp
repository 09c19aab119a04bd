// Loading a palette file: 768 bytes of red, green, blue, no header.
#include <cstring>

#include "kit/fatal.h"
#include "kit/file_name.h"
#include "kit/try_load.h"
#include "kit/vek2.h"
#include "platform/files.h"

namespace {

// Reads the 768 bytes into palette, which is changed only when all of them
// were read; reason says why not.
bool ReadPaletteFile(const std::string& fileName, uint8_t* palette, std::string& reason) {
  pc::DosFile file;
  if (!file.Reset(fileName)) {
    reason = "File " + fileName + " not found.";
    return false;
  }
  uint8_t colours[kPaletteSize];
  const bool read = file.BlockRead(colours, kPaletteSize) == kPaletteSize;
  const bool closed = file.Close();
  if (!read || !closed) {
    reason = "Unable to read " + fileName;
    return false;
  }
  std::memcpy(palette, colours, kPaletteSize);
  return true;
}

}  // namespace

bool VekLoadPalette(const std::string& name, uint8_t* palette) {
  if (palette == nullptr) {
    vek2::FatalError(vek2::kProgrammingError, "Invalid pointer in function VekLoadPalette.");
  }
  std::string reason;
  if (!ReadPaletteFile(vek2::WithDefaultExtension(name, ".PAL"), palette, reason)) {
    vek2::FatalError(vek2::kIoError, reason);
  }
  return true;
}

bool VekTryLoadPalette(const std::string& name, uint8_t* palette, std::string& reason) {
  if (palette == nullptr) {
    vek2::FatalError(vek2::kProgrammingError, "Invalid pointer in function VekTryLoadPalette.");
  }
  return ReadPaletteFile(vek2::WithDefaultExtension(name, ".PAL"), palette, reason);
}
