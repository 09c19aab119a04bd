// How long a full redraw of the map view takes: one-pixel tiles are the
// worst case (200 x 181 cells drawn), 16 x 16 tiles the common one.
#include <benchmark/benchmark.h>

#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/machine.h"
#include "tiledit/buttons.h"
#include "tiledit/editor.h"
#include "tiledit/mouse.h"

namespace {

void MapView(benchmark::State& state) {
  const auto tileSide = static_cast<int16_t>(state.range(0));
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  pc::PowerOn(config);
  MouseReset();
  VekTextInit();
  ButtonsInit();
  if (!VekOpen(2)) {
    state.SkipWithError("no memory for the pages");
    return;
  }
  Map.Init(0, 0, 200, 180);
  Map.Setup(200, 200, tileSide, tileSide);
  VekGetImage(Map.Tiles[0], 0, 0, static_cast<int16_t>(tileSide - 1),
              static_cast<int16_t>(tileSide - 1), true);
  Map.TileCount = 1;
  ScrollX = ScrollY = 0;
  for (auto _ : state) {
    DrawMapView();
    benchmark::ClobberMemory();
  }
  VekClose();
  pc::PowerOff();
}
BENCHMARK(MapView)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
