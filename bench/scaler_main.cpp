// The window's scaler drawing a whole frame into a picture the size the
// window shows it at: scale 3 (sharp and integer), scale 5 and a 1920 x 1080
// full screen (sharp), beside the floor of writing that many host pixels
// (memcpy of the picture).
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "benchmark/benchmark.h"
#include "platform/display/presentation.h"
#include "platform/display/scaler.h"
#include "platform/vga.h"
#include "statistics.h"

namespace {

using pc::display::Filter;

// The size is the window's; FitPicture derives the picture's size from it, which can be smaller.
struct Case {
  const char* name;
  int window_width, window_height;
  Filter filter;
};

// The size in brackets is the picture's. A 1920 x 1080 window holds a 1440 x 1080 picture, because
// 1080 * 4 / 3 = 1440.
constexpr Case kCases[] = {
    {"sharp, scale 3 (960 x 720)", 960, 720, Filter::sharp},
    {"integer, scale 3 (960 x 800)", 960, 800, Filter::integer},
    {"sharp, scale 5 (1600 x 1200)", 1600, 1200, Filter::sharp},
    {"sharp, full screen 1920 x 1080 (1440 x 1080)", 1920, 1080, Filter::sharp},
};

// Noise from a fixed seed, so each run scales the same frame and neighbouring pixels seldom match.
// Screen and colours draw on one generator in turn, so swapping the loops changes both.
struct Frame {
  std::vector<uint8_t> screen = std::vector<uint8_t>(pc::kDisplaySize);
  std::vector<uint32_t> colours = std::vector<uint32_t>(256);
  Frame() {
    std::mt19937 random(1);
    for (uint8_t& pixel : screen) pixel = static_cast<uint8_t>(random());
    // The mask clears the top byte: 0x12345678 becomes 0x00345678.
    for (uint32_t& colour : colours) colour = static_cast<uint32_t>(random()) & 0xFFFFFFu;
  }
};

void Scale(benchmark::State& state, const Case& c) {
  // Built on the first call and shared by the later ones, outside the timed loop.
  static const Frame frame;
  pc::display::Layout layout = pc::display::FitPicture(c.window_width, c.window_height, c.filter, true);
  pc::display::Scaler scaler;
  scaler.Configure(layout.width, layout.height, c.filter);
  std::vector<uint32_t> picture(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height));
  for (auto _ : state) {
    // The last argument is the row length in bytes, four to a pixel: 3840 for a width of 960. It
    // must match how picture was sized.
    scaler.Draw(frame.screen.data(), frame.colours.data(), nullptr, reinterpret_cast<uint8_t*>(picture.data()),
                layout.width * 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(picture.size()));
}

// Takes its size from the same FitPicture call as Scale, so both rows of a case handle equally
// many pixels and their rates compare directly.
void Copy(benchmark::State& state, const Case& c) {
  pc::display::Layout layout = pc::display::FitPicture(c.window_width, c.window_height, c.filter, true);
  std::vector<uint32_t> from(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height), 1);
  std::vector<uint32_t> to(from.size());
  size_t bytes = from.size() * sizeof(uint32_t);
  // Hides the size from the compiler, so memcpy cannot be specialised for a known length.
  benchmark::DoNotOptimize(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(from.size()));
}

}  // namespace

int main(int argc, char** argv) {
  // Each pair shares its name up to the @ suffix, which tells the scaler's row from its limit.
  for (const Case& c : kCases) {
    std::string name = std::string("Scaler, ") + c.name;
    bench::WithMinimum(benchmark::RegisterBenchmark((name + "@kit").c_str(), Scale, c));
    bench::WithMinimum(benchmark::RegisterBenchmark((name + "@limit").c_str(), Copy, c));
  }
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken out the flags it knows, so anything left over is a mistake and
  // ends the run with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
