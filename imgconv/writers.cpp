#include "imgconv/writers.h"

#include <utility>

#include "platform/files.h"

namespace {

constexpr uint32_t kPaletteBytes = 768;

int16_t ImageWord(const uint8_t* image, int offset) {
  return static_cast<int16_t>(image[offset] | image[offset + 1] << 8);
}

}  // namespace

StagedFile::StagedFile(std::string target) : target_(std::move(target)) {}

StagedFile::~StagedFile() {
  if (!temp_.empty()) pc::EraseFile(temp_);
}

bool StagedFile::Write(const void* data, uint32_t size) {
  if (!temp_.empty()) pc::EraseFile(temp_);
  temp_ = pc::TempNameFor(target_);
  pc::DosFile file;
  if (!file.Rewrite(temp_)) return false;
  const bool written = file.BlockWrite(data, size) == size && file.Status() == 0;
  const bool closed = file.Close();
  return written && closed;
}

bool StagedFile::Commit() {
  if (temp_.empty() || !pc::ReplaceFile(temp_, target_)) return false;
  temp_.clear();
  return true;
}

std::string ImageFileName(const std::string& output_name) {
  return output_name + ".VKI";
}

bool SaveImage(StagedFile& file, const uint8_t* image) {
  const int32_t width = ImageWord(image, 0);
  const int32_t height = ImageWord(image, 2);
  return file.Write(image, static_cast<uint32_t>(width * height + 4));
}

bool SavePalette(const uint8_t* palette, StagedFile& file) {
  return file.Write(palette, kPaletteBytes);
}
