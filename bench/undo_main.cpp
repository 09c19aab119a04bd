// TILEDIT's undo of the largest step it makes: a flood fill of every cell of
// a 200 x 200 map. The fill itself is measured beside it, and the undo as
// the editor shows it, with the map view and the tool panel drawn again.
#include <stdexcept>
#include <vector>

#include "benchmark/benchmark.h"
#include "editor_start.h"
#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/machine.h"
#include "statistics.h"
#include "tiledit/buttons.h"
#include "tiledit/editor.h"
#include "tiledit/flood_fill.h"
#include "tiledit/mouse.h"
#include "tiledit/undo.h"

namespace {

constexpr int kSide = 200;
constexpr int16_t kTileSide = 16;

// A 200 x 200 map of two tiles with the kit open, every cell tile 0, as each
// run leaves it again.
void StartFullMap() {
  bench::StartEditor();
  Map.Init(0, 0, 200, 180);
  Map.Setup(kSide, kSide, kTileSide, kTileSide);
  const std::vector<uint8_t> pixels(kTileSide * kTileSide, 0);
  if (!Map.AddTile(pixels.data()) || !Map.AddTile(pixels.data()))
    throw std::runtime_error("no memory for the tiles");
  CurrentTile = 1;
  ScrollX = ScrollY = 0;
}

// The fill as the editor makes it: the area, every cell recorded and set.
void FillEverything() {
  for (const CellPlace& place : ConnectedArea(Map, 0, 0)) {
    uint8_t& cell = Map.Cells[place.Column][place.Row];
    History.Cell(place.Column, place.Row, cell, CurrentTile);
    cell = CurrentTile;
  }
  History.Commit();
}

void Fill(benchmark::State& state) {
  History.Clear();
  for (auto _ : state) {
    FillEverything();
    state.PauseTiming();
    History.Undo(Map, CurrentTile);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void Undo(benchmark::State& state, bool redraw) {
  History.Clear();
  for (auto _ : state) {
    state.PauseTiming();
    FillEverything();
    state.ResumeTiming();
    if (History.Undo(Map, CurrentTile) != UndoResult::Done) {
      state.SkipWithError("nothing undone");
      break;
    }
    if (redraw) {
      RedrawToolPanel();
      DrawMapView();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void Redo(benchmark::State& state) {
  History.Clear();
  FillEverything();
  for (auto _ : state) {
    state.PauseTiming();
    History.Undo(Map, CurrentTile);
    state.ResumeTiming();
    if (History.Redo(Map, CurrentTile) != UndoResult::Done) {
      state.SkipWithError("nothing redone");
      break;
    }
    benchmark::ClobberMemory();
  }
  History.Undo(Map, CurrentTile);  // every cell tile 0 again for the next run
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void Register(const char* name, void (*run)(benchmark::State&)) {
  bench::WithMinimum(benchmark::RegisterBenchmark(name, run))->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  StartFullMap();
  Register("flood fill of 200 x 200 cells", Fill);
  Register("undo of that fill", [](benchmark::State& state) { Undo(state, false); });
  Register("undo of that fill, map view and tool panel drawn again",
           [](benchmark::State& state) { Undo(state, true); });
  Register("redo of that fill", Redo);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  History.Clear();
  VekClose();
  pc::PowerOff();
  return 0;
}
