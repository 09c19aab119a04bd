// The converter's writers of the kit's .VKI image file and .PAL palette file.
//
// Nothing is written over a target directly: each file is written whole under
// a temporary name beside its target, and put in place only by Commit, so a
// failed conversion leaves every existing file as it was.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

// A target file and the temporary file that will replace it.
class StagedFile {
 public:
  // The kit's files follow the DOS names; a PNG is written under exactly
  // the name given.
  explicit StagedFile(std::string target, pc::Naming naming = pc::Naming::dos);
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  const std::string& Target() const { return target_; }
  // Writes size bytes in one write beside the target; false when that
  // fails. Nothing is committed: a staged file that isn't is thrown away.
  bool Write(const void* data, uint32_t size);
  // Puts what was written in place of the target.
  bool Commit();
  // Puts both in place, or neither; false with the one that failed telling
  // so by Failed().
  static bool CommitBoth(StagedFile& first, StagedFile& second);
  bool Failed() const { return file_.Status() != 0; }

 private:
  std::string target_;
  pc::Naming naming_;
  pc::FileReplacement file_;
};

// The image file's name: the output name with ".VKI" after it, always.
std::string ImageFileName(const std::string& output_name);

// Stages the image block as it lies in memory: W x H + 4 bytes.
bool SaveImage(StagedFile& file, const uint8_t* image);

// Stages the 768 bytes of the palette unchanged.
bool SavePalette(const uint8_t* palette, StagedFile& file);
