// What the picture readers' benchmarks share: the pictures named on the
// command line (LABEL=FILE...), their counters, the row of the file read in
// one block (what any reader pays) and the program around them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/statistics.h"
#include "benchmark/benchmark.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace bench {

struct BenchPicture {
  std::string label;
  std::string path;
  int64_t pixels = 0;
  int64_t differing = 0;  // pixels and palette values where the two readers disagree
};

inline void Counters(benchmark::State& state, const BenchPicture& picture) {
  state.SetItemsProcessed(state.iterations() * picture.pixels);
  state.counters["pixels"] = static_cast<double>(picture.pixels);
  state.counters["differing"] = static_cast<double>(picture.differing);
}

// The row's "@limit": the whole file read in one block through the machine.
inline void RegisterLimit(const std::string& row, const BenchPicture& picture) {
  WithMinimum(benchmark::RegisterBenchmark((row + "@limit").c_str(), [picture](benchmark::State& state) {
    std::vector<uint8_t> buffer(1 << 20);
    for (auto _ : state) {
      pc::DosFile file;
      file.Reset(picture.path);
      benchmark::DoNotOptimize(file.BlockRead(buffer.data(), static_cast<uint32_t>(buffer.size())));
      file.Close();
    }
    Counters(state, picture);
    state.SetLabel("the file read in one block");
  }));
}

// The whole program: the machine on headless, each picture compared once
// (status 1 when a reader refuses it), then its rows registered and run.
inline int RunPictureBenchmarks(int argc, char** argv, bool (*compare)(BenchPicture&),
                                void (*register_rows)(const BenchPicture&)) {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  pc::PowerOn(config);
  benchmark::Initialize(&argc, argv);
  std::vector<BenchPicture> pictures;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto equals = arg.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "usage: %s [benchmark flags] LABEL=FILE...\n", argv[0]);
      return 2;
    }
    BenchPicture picture{arg.substr(0, equals), arg.substr(equals + 1)};
    if (!compare(picture)) return 1;
    pictures.push_back(picture);
  }
  for (const BenchPicture& picture : pictures) register_rows(picture);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
