// What flushing to disk costs a save: TILEDIT's map save and IMGCONV's two
// files, each written through the replacement with fsync as it is and with
// the flushes stood in by nothing. Run by hand in a folder on the disk that
// matters (the first argument, else the current folder); see
// docs/performance.md.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imgconv/writers.h"
#include "platform/files.h"
#include "platform/files/faults.h"
#include "tiledit/tilemap.h"

namespace {

std::string folder = ".";

int NoFlush(int) { return 0; }

void Flushing(benchmark::State& state) { pc::files::SetSync(state.range(0) ? nullptr : NoFlush); }

// A map of 20 x 15 cells with state.range(1) tiles of 16 x 16 pixels.
void MapSave(benchmark::State& state) {
  Flushing(state);
  static std::vector<std::vector<uint8_t>> tiles(kMaxTiles, std::vector<uint8_t>(16 * 16 + 4, 7));
  TileMap map;
  map.Setup(20, 15, 16, 16);
  map.TileCount = static_cast<int16_t>(state.range(1));
  for (int i = 0; i < map.TileCount; ++i) {
    tiles[static_cast<size_t>(i)][0] = 16;
    tiles[static_cast<size_t>(i)][2] = 16;
    map.Tiles[i] = tiles[static_cast<size_t>(i)].data();
  }
  const std::string name = folder + "/BENCH.VKM";
  for (auto _ : state) {
    if (!map.Save(name)) state.SkipWithError("the save failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          (12 + map.TileCount * (16 * 16 + 4) + 40000));
  pc::files::SetSync(nullptr);
}

// A 320 x 200 image and its palette, both written before either is put in
// place, and put in place together, as IMGCONV does.
void Conversion(benchmark::State& state) {
  Flushing(state);
  std::vector<uint8_t> image(320 * 200 + 4, 9);
  image[0] = 0x40, image[1] = 0x01, image[2] = 0xC8, image[3] = 0x00;
  const std::vector<uint8_t> palette(768, 21);
  for (auto _ : state) {
    StagedFile image_file(folder + "/BENCH.VKI");
    StagedFile palette_file(folder + "/BENCH.PAL");
    const bool done = SaveImage(image_file, image.data()) &&
                      SavePalette(palette.data(), palette_file) &&
                      StagedFile::CommitBoth(image_file, palette_file);
    if (!done) state.SkipWithError("the conversion's files failed");
  }
  pc::files::SetSync(nullptr);
}

BENCHMARK(MapSave)->ArgNames({"fsync", "tiles"})->Args({0, 1})->Args({1, 1})->Args({0, 256})->Args({1, 256})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Conversion)->ArgNames({"fsync"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 1) folder = argv[1];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
