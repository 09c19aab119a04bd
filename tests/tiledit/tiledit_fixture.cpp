#include "tiledit_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>

#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/machine.h"
#include "tiledit/buttons.h"
#include "tiledit/mouse.h"

namespace tiledit_test {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("tiledit_unit_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<uint8_t> ReadBytes(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream file(name, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void StartEditorUnits(const std::string& script, uint32_t heapSize) {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  config.script_text = script;
  config.heap_size = heapSize;
  pc::PowerOn(config);
  VekClose();
  MouseReset();
  VekTextInit();
  ButtonsInit();
  ASSERT_TRUE(VekOpen(2));
}

void EditorUnitTest::TearDown() { VekClose(); }

std::vector<uint8_t> PageCopy(int page) {
  const uint8_t* base = Pages[page];
  return {base, base + kPageSize};
}

}  // namespace tiledit_test
