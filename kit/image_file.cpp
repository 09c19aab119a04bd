// Loading a kit image file (.VKI): the image block, byte for byte.
#include <cstring>

#include "kit/fatal.h"
#include "kit/file_name.h"
#include "kit/image_block.h"
#include "kit/try_load.h"
#include "kit/vek2.h"
#include "platform/files.h"
#include "platform/heap.h"

namespace {

enum class Loaded { image, not_found, unreadable, no_memory };

// Reads the file into a new block in image; image is changed only when an
// image was loaded.
Loaded ReadImageFile(VekImage& image, const std::string& fileName) {
  pc::DosFile file;
  if (!file.Reset(fileName)) return Loaded::not_found;
  uint8_t header[vek2::kImageHeaderSize];
  if (file.BlockRead(header, sizeof header) != sizeof header) {
    file.Close();
    return Loaded::unreadable;
  }
  // A header without pixels or too large for a block describes no image of
  // the kit's; it is refused like a short file, never read past a block.
  const uint32_t size = vek2::ImageBlockSize(header);
  if (size == 0) {
    file.Close();
    return Loaded::unreadable;
  }
  void* block = pc::MaxAvail() < size ? nullptr : pc::GetMem(size);
  if (block == nullptr) {
    file.Close();
    return Loaded::no_memory;
  }
  auto* bytes = static_cast<uint8_t*>(block);
  const bool read = file.Seek(0) && file.BlockRead(bytes, size) == size;
  const bool closed = file.Close();
  if (!read || !closed) {
    pc::FreeMem(block, size);
    return Loaded::unreadable;
  }
  image = bytes;
  return Loaded::image;
}

std::string NotFound(const std::string& fileName) { return "File " + fileName + " not found."; }
std::string Unreadable(const std::string& fileName) { return "Unable to read in " + fileName; }
std::string NoMemory(const std::string& fileName) { return "Not enough memory to load " + fileName + "."; }

}  // namespace

// Memory short leaves the variable as it was, without a report, for callers
// that test it (TILEDIT's pointer); the kit keeps the reason, and a later
// report of a null image says it.
void VekLoadImage(VekImage& image, const std::string& name) {
  const std::string fileName = vek2::WithDefaultExtension(name, ".VKI");
  switch (ReadImageFile(image, fileName)) {
    case Loaded::image:
      vek2::NoteShortage({});
      return;
    case Loaded::not_found:
      vek2::FatalError(vek2::kIoError, NotFound(fileName));
    case Loaded::unreadable:
      vek2::FatalError(vek2::kIoError, Unreadable(fileName));
    case Loaded::no_memory:
      vek2::NoteShortage(NoMemory(fileName));
      return;
  }
}

bool VekTryLoadImage(VekImage& image, const std::string& name, std::string& reason) {
  const std::string fileName = vek2::WithDefaultExtension(name, ".VKI");
  switch (ReadImageFile(image, fileName)) {
    case Loaded::image:
      return true;
    case Loaded::not_found:
      reason = NotFound(fileName);
      return false;
    case Loaded::unreadable:
      reason = Unreadable(fileName);
      return false;
    case Loaded::no_memory:
      reason = NoMemory(fileName);
      return false;
  }
  return false;
}
