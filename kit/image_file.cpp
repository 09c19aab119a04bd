// Loading a kit image file (.VKI): the image block, byte for byte.
#include "kit/fatal.h"
#include "kit/file_name.h"
#include "kit/image_block.h"
#include "kit/vek2.h"
#include "platform/files.h"
#include "platform/heap.h"

void VekLoadImage(VekImage& image, const std::string& name) {
  const std::string fileName = vek2::WithDefaultExtension(name, ".VKI");
  pc::DosFile file;
  if (!file.Reset(fileName)) {
    vek2::FatalError(vek2::kIoError, "File " + fileName + " not found.");
  }
  const std::string readError = "Unable to read in " + fileName;
  uint8_t header[vek2::kImageHeaderSize];
  if (file.BlockRead(header, sizeof header) != sizeof header) {
    vek2::FatalError(vek2::kIoError, readError);
  }
  // A header without pixels or too large for a block describes no image of
  // the kit's; it is refused like a short file, never read past a block.
  const uint32_t size = vek2::ImageBlockSize(header);
  if (size == 0) vek2::FatalError(vek2::kIoError, readError);

  if (pc::MaxAvail() < size) {
    file.Close();
    return;
  }
  void* block = pc::GetMem(size);
  if (block == nullptr) {
    file.Close();
    return;
  }
  image = static_cast<uint8_t*>(block);
  const bool read = file.Seek(0) && file.BlockRead(image, size) == size;
  const bool closed = file.Close();
  if (!read || !closed) vek2::FatalError(vek2::kIoError, readError);
}
