// Loading a palette file: 768 bytes of red, green, blue, no header.
#include "kit/fatal.h"
#include "kit/file_name.h"
#include "kit/vek2.h"
#include "platform/files.h"

bool VekLoadPalette(const std::string& name, uint8_t* palette) {
  if (palette == nullptr) {
    vek2::FatalError(vek2::kProgrammingError, "Invalid pointer in function VekLoadPalette.");
  }
  const std::string fileName = vek2::WithDefaultExtension(name, ".PAL");
  pc::DosFile file;
  if (!file.Reset(fileName)) {
    vek2::FatalError(vek2::kIoError, "File " + fileName + " not found.");
  }
  const bool read = file.BlockRead(palette, kPaletteSize) == kPaletteSize;
  const bool closed = file.Close();
  if (!read || !closed) vek2::FatalError(vek2::kIoError, "Unable to read " + fileName);
  return true;
}
