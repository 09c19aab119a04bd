// The converter's writers of the kit's .VKI image file and .PAL palette file.
//
// Nothing is written over a target directly: each file is written whole under
// a temporary name beside its target, and put in place only by Commit, so a
// failed conversion leaves every existing file as it was.
#pragma once

#include <cstdint>
#include <string>

// A target file and the temporary file that will replace it.
class StagedFile {
 public:
  explicit StagedFile(std::string target);
  ~StagedFile();  // a temporary file that was not committed is erased
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  const std::string& Target() const { return target_; }
  // Creates the temporary file and writes size bytes in one write; false
  // when creating, writing all of it or closing fails.
  bool Write(const void* data, uint32_t size);
  // Renames the written temporary file over the target.
  bool Commit();

 private:
  std::string target_;
  std::string temp_;  // empty while nothing is staged
};

// The image file's name: the output name with ".VKI" after it, always.
std::string ImageFileName(const std::string& output_name);

// Stages the image block as it lies in memory: W x H + 4 bytes.
bool SaveImage(StagedFile& file, const uint8_t* image);

// Stages the 768 bytes of the palette unchanged.
bool SavePalette(const uint8_t* palette, StagedFile& file);
