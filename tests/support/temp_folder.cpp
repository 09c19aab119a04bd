/*
 * Makes and removes the test folders, and moves whole files in binary mode so that line ends pass
 * unchanged. A file that can't be opened reads as empty, just like one with nothing in it.
 */
#include "temp_folder.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

namespace vek2_test {

TempFolder::TempFolder() {
  static std::atomic<int> made{0};
  // The process id keeps test programs running side by side apart, the counter the folders within
  // one of them: vek2_test_4711_1, then vek2_test_4711_2.
  path_ = std::filesystem::temp_directory_path() /
          ("vek2_test_" + std::to_string(getpid()) + "_" + std::to_string(++made));
  // An earlier process with the same id may have left a folder of this name.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // Taking the error code keeps a failed removal from throwing out of the destructor, which would
  // end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  // An output stream creates no folders, so a name such as MAPS/A.VKM needs MAPS made first.
  std::filesystem::create_directories((path_ / name).parent_path());
  WriteBytes(path_ / name, bytes);
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace vek2_test
