/*
 * Stages image blocks and palettes through a replacement file, leaving the moment they take effect
 * to the caller's Commit.
 */
#include "imgconv/writers.h"

#include <utility>

#include "kit/image_block.h"
#include "kit/palette_block.h"

StagedFile::StagedFile(std::string target, pc::Naming naming)
    : target_(std::move(target)), naming_(naming) {}

bool StagedFile::Write(const void* data, uint32_t size) {
  // Nothing is written if the open fails, and a short write counts as failure.
  return file_.Open(target_, naming_) && file_.BlockWrite(data, size) == size;
}

bool StagedFile::Commit() { return file_.Commit(); }

bool StagedFile::CommitBoth(StagedFile& first, StagedFile& second) {
  return pc::FileReplacement::CommitBoth(first.file_, second.file_);
}

std::string ImageFileName(const std::string& output_name) {
  return output_name + ".VKI";
}

bool SaveImage(StagedFile& file, const uint8_t* image) {
  // The size comes from the block's own header, so image must point at a complete block.
  return file.Write(image, vek2::ImageBlockSize(image));
}

bool SavePalette(const uint8_t* palette, StagedFile& file) {
  return file.Write(palette, kPaletteSize);
}
