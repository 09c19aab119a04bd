// The kit against memset/memcpy and against Allegro 4, in one run. Before
// timing, each row is drawn once by the kit and once by Allegro onto
// untouched buffers and the results compared pixel by pixel, so the table can
// say whether both did the same work.
#include <algorithm>
#include <string>

#include "benchmark/benchmark.h"
#include "statistics.h"
#include "work.h"

namespace {

using bench::Row;
using bench::WorkFn;

struct Drawn {
  int64_t pixels = 0;     // bytes of the target the kit wrote
  int64_t differing = 0;  // bytes where Allegro's result differs
};

Drawn Compare(const Row& row) {
  bench::kit::Fill(row.target, bench::kUntouched);
  bench::kit::Select(row.clip);
  bench::kit::Work(row.work)();
  const auto ours = bench::kit::Contents(row.target);
  Drawn drawn;
  drawn.pixels = std::count_if(ours.begin(), ours.end(), [](uint8_t b) { return b != bench::kUntouched; });
  bench::allegro::Fill(row.target, bench::kUntouched);
  bench::allegro::Select(row.clip);
  bench::allegro::Work(row.work)();
  const auto theirs = bench::allegro::Contents(row.target);
  for (size_t i = 0; i < ours.size(); ++i) drawn.differing += ours[i] != theirs[i];
  // Each capture of a batch overwrites the one before it in the same block.
  if (row.target == bench::Target::sprite_image) drawn.pixels *= bench::kSpriteBatch;
  return drawn;
}

void Register(const Row& row, const char* role, WorkFn work, void (*select)(const bench::Rect&),
              const char* label, const Drawn& drawn) {
  const std::string name = std::string(row.name) + "@" + role;
  bench::WithMinimum(benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
    select(row.clip);
    for (auto _ : state) {
      work();
      benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * drawn.pixels);
    state.counters["pixels"] = static_cast<double>(drawn.pixels);
    state.counters["differing"] = static_cast<double>(drawn.differing);
    if (label != nullptr) state.SetLabel(label);
  }));
}

}  // namespace

int main(int argc, char** argv) {
  bench::kit::Start();
  bench::allegro::Start();
  for (const Row& row : bench::Rows()) {
    const Drawn drawn = Compare(row);
    // The kit's label says why its pixels may differ from the peer's.
    Register(row, "kit", bench::kit::Work(row.work), bench::kit::Select, row.differs_by_design, drawn);
    if (row.limit_name != nullptr) {
      Register(row, "limit", bench::kit::Limit(row.work), bench::kit::Select, row.limit_name, drawn);
    }
    Register(row, "allegro", bench::allegro::Work(row.work), bench::allegro::Select, row.allegro_name, drawn);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
