// How long TILEDIT's full redraw of the map view takes: one-pixel tiles are
// the worst case (200 x 181 cells drawn, the clip cutting them at column
// 150), 16 x 16 tiles the common one. The overview ("O") draws the map view
// pixel by pixel from the map at a quarter of its size.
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
#include "tiledit/overview.h"

namespace {

// A 200 x 200 map of one tile of the given side, scrolled to its corner.
void MapView(benchmark::State& state, int16_t tileSide, bool overview) {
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
  if (overview) ToggleOverview();
  for (auto _ : state) {
    DrawMapView();
    benchmark::ClobberMemory();
  }
  if (overview) ToggleOverview();
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
  bench::StartEditor();
  for (const int side : {1, 16}) {
    const std::string name =
        "DrawMapView, " + std::to_string(side) + " x " + std::to_string(side) + " tiles@kit";
    bench::WithMinimum(benchmark::RegisterBenchmark(name.c_str(), [side](benchmark::State& state) {
      MapView(state, static_cast<int16_t>(side), false);
    }));
  }
  bench::WithMinimum(benchmark::RegisterBenchmark(
      "DrawMapView, the overview of 16 x 16 tiles at a quarter@kit",
      [](benchmark::State& state) { MapView(state, 16, true); }));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  VekClose();
  pc::PowerOff();
  return 0;
}
