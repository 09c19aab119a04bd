// The raw screen dump: the 64000 bytes of display memory, then the 768 DAC
// values, as they stand.
#include "platform/display/snapshot.h"
#include "platform/display/output_file.h"
#include "platform/vga.h"

namespace pc::display {

bool WriteRawScreen(const std::string& path, const uint8_t* pixels, const uint8_t* dac) {
  constexpr auto kPixels = static_cast<uint32_t>(kDisplaySize);
  constexpr auto kColours = static_cast<uint32_t>(kDacSize);
  const std::unique_ptr<OutputFile> file = OpenOutputFile(path);
  return file->Write(pixels, kPixels) && file->Write(dac, kColours) && file->Commit();
}

}  // namespace pc::display
