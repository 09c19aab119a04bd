// --import's readers on any file: the XML and JSON readers and the TMX and
// TMJ maps read from them. A map that is taken keeps every rule of a map.
#include "fuzz/fuzz_machine.h"
#include "kit/map_file.h"
#include "tiledit/import/map_import.h"
#include "tiledit/import/tiled_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshMachine();
  const std::string& name = fuzz::InputFile(data, size, "map.tmx");
  TiledMap tiled;
  std::string problem;
  if (!ReadTiledMap(name, tiled, problem)) {
    if (problem.empty()) fuzz::Finding("a map refused without a reason");
    return 0;
  }
  ImportedMap imported;
  if (!ImportTiledMap(tiled, nullptr, imported, problem)) {
    if (problem.empty()) fuzz::Finding("an import refused without a reason");
    return 0;
  }
  const vek2::MapFile& map = imported.Map;
  if (!vek2::MapHeaderFits(map.Header())) fuzz::Finding("an imported map out of the map's limits");
  for (uint8_t cell : map.Cells) {
    if (cell >= map.TileCount) fuzz::Finding("a cell names a tile the map doesn't have");
  }
  return 0;
}
