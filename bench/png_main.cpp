// IMGCONV's PNG reader (the file through the machine's files, then libpng
// behind imgconv/codecs/png.cpp) against SDL_image's IMG_Load on the same
// indexed PNG, in one process; the limit is reading the file in one block.
//   bench_png [benchmark flags] LABEL=FILE...
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/statistics.h"
#include "benchmark/benchmark.h"
#include "imgconv/read_picture.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace {

struct Sample {
  std::string label;
  std::string path;
  int64_t pixels = 0;
  int64_t differing = 0;  // pixels and palette entries where the two readers disagree
};

// Reads the picture both ways once and counts the differences.
bool Compare(Sample& picture) {
  const PictureFile ours = ReadPictureFile(picture.path, PictureLimits{});
  SDL_Surface* surface = IMG_Load(picture.path.c_str());
  if (!ours.read.picture || surface == nullptr) {
    std::fprintf(stderr, "%s: %s\n", picture.path.c_str(),
                 surface ? ours.read.problem.c_str() : "SDL_image refused it");
    return false;
  }
  const Picture& p = *ours.read.picture;
  picture.pixels = int64_t{p.width} * p.height;
  if (!p.indexed || surface->w != p.width || surface->h != p.height ||
      surface->format->BitsPerPixel != 8) {
    picture.differing = picture.pixels;
  } else {
    for (int y = 0; y < p.height; ++y) {
      const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < p.width; ++x) {
        picture.differing += row[x] != p.pixels[static_cast<size_t>(y * p.width + x)];
      }
    }
    const SDL_Palette* colours = surface->format->palette;
    for (int i = 0; colours != nullptr && i < colours->ncolors && i < static_cast<int>(p.colours.size()); ++i) {
      const Colour& c = p.colours[static_cast<size_t>(i)];
      picture.differing += colours->colors[i].r != c.r || colours->colors[i].g != c.g ||
                           colours->colors[i].b != c.b;
    }
  }
  SDL_FreeSurface(surface);
  return true;
}

void Counters(benchmark::State& state, const Sample& picture) {
  state.SetItemsProcessed(state.iterations() * picture.pixels);
  state.counters["pixels"] = static_cast<double>(picture.pixels);
  state.counters["differing"] = static_cast<double>(picture.differing);
}

void Register(const Sample& picture) {
  const std::string row = "ReadPictureFile " + picture.label;
  bench::WithMinimum(benchmark::RegisterBenchmark((row + "@kit").c_str(), [picture](benchmark::State& state) {
    for (auto _ : state) {
      const PictureFile file = ReadPictureFile(picture.path, PictureLimits{});
      if (!file.read.picture) {
        state.SkipWithError("ReadPictureFile failed");
        break;
      }
      benchmark::DoNotOptimize(file.read.picture->pixels.data());
    }
    Counters(state, picture);
  }));
  bench::WithMinimum(benchmark::RegisterBenchmark((row + "@sdl_image").c_str(), [picture](benchmark::State& state) {
    for (auto _ : state) {
      SDL_Surface* surface = IMG_Load(picture.path.c_str());
      if (surface == nullptr) {
        state.SkipWithError("IMG_Load failed");
        break;
      }
      SDL_FreeSurface(surface);
    }
    Counters(state, picture);
    state.SetLabel("IMG_Load from the file");
  }));
  bench::WithMinimum(benchmark::RegisterBenchmark((row + "@limit").c_str(), [picture](benchmark::State& state) {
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

}  // namespace

int main(int argc, char** argv) {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  pc::PowerOn(config);
  benchmark::Initialize(&argc, argv);
  std::vector<Sample> pictures;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto equals = arg.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "usage: %s [benchmark flags] LABEL=FILE...\n", argv[0]);
      return 2;
    }
    Sample picture{arg.substr(0, equals), arg.substr(equals + 1)};
    if (!Compare(picture)) return 1;
    pictures.push_back(picture);
  }
  for (const Sample& picture : pictures) Register(picture);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
