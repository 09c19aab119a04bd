// How long TILEDIT's full redraw of the map view takes: one-pixel tiles are
// the worst case (200 x 181 cells drawn, the clip cutting them at column
// 150), 16 x 16 tiles the common one.
#include <stdexcept>
#include <string>

#include "benchmark/benchmark.h"
#include "editor_start.h"
#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/machine.h"
#include "statistics.h"
#include "tiledit/buttons.h"
#include "tiledit/editor.h"
#include "tiledit/mouse.h"

namespace {

// A 200 x 200 map of one tile of the given side, scrolled to its corner.
void MapView(benchmark::State& state, int16_t tileSide) {
  for (int i = 0; i < Map.TileCount; ++i) VekDeAllocImage(Map.Tiles[i]);
  Map.Init(0, 0, 200, 180);
  Map.Setup(200, 200, tileSide, tileSide);
  if (!VekGetImage(Map.Tiles[0], 0, 0, static_cast<int16_t>(tileSide - 1),
                   static_cast<int16_t>(tileSide - 1), true)) {
    state.SkipWithError("no memory for the tile");
    return;
  }
  Map.TileCount = 1;
  ScrollX = ScrollY = 0;
  for (auto _ : state) {
    DrawMapView();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  bench::StartEditor();
  for (const int side : {1, 16}) {
    const std::string name =
        "DrawMapView, " + std::to_string(side) + " x " + std::to_string(side) + " tiles@kit";
    bench::WithMinimum(benchmark::RegisterBenchmark(name.c_str(), [side](benchmark::State& state) {
      MapView(state, static_cast<int16_t>(side));
    }));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  VekClose();
  pc::PowerOff();
  return 0;
}
