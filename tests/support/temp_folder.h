// A fresh folder for the files of one test, removed with everything in it
// when the test is done.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vek2_test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The full name of a file in the folder.
  std::string Name(const std::string& name) const { return (path_ / name).string(); }
  std::string operator/(const std::string& name) const { return Name(name); }
  // Writes a file in the folder (and the folders on its way).
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
};

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);
std::string ReadText(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace vek2_test
