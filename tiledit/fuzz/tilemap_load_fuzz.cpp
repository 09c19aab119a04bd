// Feeds arbitrary bytes to TileMap.Load as a map file: it must refuse or load
// them without reading or writing outside memory.
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/machine.h"
#include "tiledit/tilemap.h"

namespace {

TileMap map;

const std::string& FuzzFile() {
  static const std::string name = "/tmp/tiledit_fuzz_" + std::to_string(getpid()) + ".VKM";
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool powered = [] {
    pc::MachineConfig config;
    config.video = pc::Video::headless;
    config.heap_size = 4 * 1024 * 1024;
    pc::PowerOn(config);
    map.Init(0, 0, 200, 180);
    return true;
  }();
  (void)powered;
  FILE* file = std::fopen(FuzzFile().c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  if (map.Load(FuzzFile()) == MapLoad::Loaded) {
    // A loaded map keeps its own rules.
    if (map.TileCount < 1 || map.TileCount > kMaxTiles) __builtin_trap();
    for (const auto& column : map.Cells)
      for (uint8_t cell : column)
        if (cell >= map.TileCount) __builtin_trap();
  }
  return 0;
}
