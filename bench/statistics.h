// The fastest repetition beside Google Benchmark's median: on a shared
// machine noise only ever adds time, so the minimum is the steadier figure.
#pragma once

#include <algorithm>
#include <vector>

#include "benchmark/benchmark.h"

namespace bench {

inline benchmark::internal::Benchmark* WithMinimum(benchmark::internal::Benchmark* benchmark) {
  return benchmark->ComputeStatistics(
      "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

}  // namespace bench
