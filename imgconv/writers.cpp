#include "imgconv/writers.h"

#include <utility>

#include "kit/image_block.h"
#include "kit/palette_block.h"
#include "platform/files.h"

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
  return file.Write(image, vek2::ImageBlockSize(image));
}

bool SavePalette(const uint8_t* palette, StagedFile& file) {
  return file.Write(palette, kPaletteSize);
}
