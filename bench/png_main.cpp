// IMGCONV's PNG reader (the file through the machine's files, then libpng
// behind imgconv/codecs/png.cpp) against SDL_image's IMG_Load on the same
// indexed PNG, in one process; the limit is reading the file in one block.
//   bench_png [benchmark flags] LABEL=FILE...
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/picture_bench.h"
#include "benchmark/benchmark.h"
#include "imgconv/read_picture.h"

namespace {

using bench::BenchPicture;
using bench::Counters;

// Reads the picture both ways once and counts the differences.
bool Compare(BenchPicture& picture) {
  // The whole result is kept, not just the picture, because a refusal prints its problem text
  // below.
  const PictureFile ours = ReadPictureFile(picture.path, PictureLimits{});
  SDL_Surface* surface = IMG_Load(picture.path.c_str());
  if (!ours.read.picture || surface == nullptr) {
    // The choice tests only the surface, so when both readers refuse the file the message names
    // SDL_image. Returning false makes RunPictureBenchmarks exit with status 1 before any row is
    // registered.
    std::fprintf(stderr, "%s: %s\n", picture.path.c_str(),
                 surface ? ours.read.problem.c_str() : "SDL_image refused it");
    return false;
  }
  const Picture& p = *ours.read.picture;
  picture.pixels = int64_t{p.width} * p.height;
  // Indices can be compared one by one only when both sides are 8-bit and of equal size. Otherwise
  // every pixel counts as differing, so a 320 x 200 picture reports 64000.
  if (!p.indexed || surface->w != p.width || surface->h != p.height ||
      surface->format->BitsPerPixel != 8) {
    picture.differing = picture.pixels;
  } else {
    for (int y = 0; y < p.height; ++y) {
      // SDL rows lie pitch bytes apart, which may be more than the width, while ours are packed:
      // at width 320, pixel (5, 2) is index 645.
      const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < p.width; ++x) {
        picture.differing += row[x] != p.pixels[static_cast<size_t>(y * p.width + x)];
      }
    }
    const SDL_Palette* colours = surface->format->palette;
    // Stops at the end of the shorter palette, so entries that only one side has are not counted.
    for (int i = 0; colours != nullptr && i < colours->ncolors && i < static_cast<int>(p.colours.size()); ++i) {
      const Colour& c = p.colours[static_cast<size_t>(i)];
      // The tests are joined, so a colour adds at most 1 however many of its channels differ.
      picture.differing += colours->colors[i].r != c.r || colours->colors[i].g != c.g ||
                           colours->colors[i].b != c.b;
    }
  }
  SDL_FreeSurface(surface);
  return true;
}

// Runs after Compare, so the picture copied into each lambda already carries the pixel and
// difference counts that Counters reports.
void Register(const BenchPicture& picture) {
  const std::string row = "ReadPictureFile " + picture.label;
  bench::WithMinimum(benchmark::RegisterBenchmark((row + "@kit").c_str(), [picture](benchmark::State& state) {
    for (auto _ : state) {
      // Declared inside the loop so that freeing the picture is timed too, as SDL_FreeSurface is
      // in the peer's row.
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
  bench::RegisterLimit(row, picture);
}

}  // namespace

int main(int argc, char** argv) { return bench::RunPictureBenchmarks(argc, argv, Compare, Register); }
