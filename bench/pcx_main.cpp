// The PCX reading IMGCONV does (ReadPictureFile: the whole file through the
// machine, then DecodePcx) against SDL_image's PCX loader on the same files,
// in one process, and against reading the whole file in one block (what any
// loader pays).
//   bench_pcx [benchmark flags] LABEL=FILE...
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/picture_bench.h"
#include "benchmark/benchmark.h"
#include "imgconv/read_picture.h"

namespace {

using bench::BenchPicture;
using bench::Counters;

// The picture as the converter reads it; nullopt when refused.
std::optional<Picture> Load(const std::string& path) {
  return ReadPictureFile(path, PictureLimits{}).read.picture;
}

std::vector<uint8_t> ReadWhole(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    uint8_t chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
  }
  return bytes;
}

// Decodes the picture with both loaders once and counts the differences.
bool Compare(BenchPicture& picture) {
  const std::optional<Picture> image = Load(picture.path);
  SDL_RWops* rw = SDL_RWFromFile(picture.path.c_str(), "rb");
  SDL_Surface* surface = rw ? IMG_LoadPCX_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!image || surface == nullptr) {
    std::fprintf(stderr, "%s: %s\n", picture.path.c_str(), image ? "SDL_image refused it" : "IMGCONV refused it");
    if (surface != nullptr) SDL_FreeSurface(surface);
    return false;
  }
  const int w = image->width;
  const int h = image->height;
  picture.pixels = int64_t{w} * h;
  if (surface->w != w || surface->h != h || surface->format->BitsPerPixel != 8) {
    picture.differing = picture.pixels;
  } else {
    for (int y = 0; y < h; ++y) {
      const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < w; ++x) picture.differing += row[x] != image->pixels[static_cast<size_t>(y * w + x)];
    }
    const SDL_Palette* colours = surface->format->palette;
    for (int i = 0; colours != nullptr && i < colours->ncolors && i < 256; ++i) {
      const Colour& ours = image->colours[static_cast<size_t>(i)];
      picture.differing += colours->colors[i].r != ours.r;
      picture.differing += colours->colors[i].g != ours.g;
      picture.differing += colours->colors[i].b != ours.b;
    }
  }
  SDL_FreeSurface(surface);
  return true;
}

void ReadLoop(benchmark::State& state, const BenchPicture& picture) {
  for (auto _ : state) {
    std::optional<Picture> image = Load(picture.path);
    if (!image) {
      state.SkipWithError("IMGCONV refused the picture");
      break;
    }
    benchmark::DoNotOptimize(image->pixels.data());
  }
  Counters(state, picture);
}

// SDL_image decoding the picture from what open gives, once a call.
template <typename Open>
void SdlImageLoop(benchmark::State& state, const BenchPicture& picture, const char* label, Open open) {
  for (auto _ : state) {
    SDL_RWops* rw = open();
    SDL_Surface* surface = IMG_LoadPCX_RW(rw);
    SDL_RWclose(rw);
    if (surface == nullptr) {
      state.SkipWithError("IMG_LoadPCX_RW failed");
      break;
    }
    SDL_FreeSurface(surface);
  }
  Counters(state, picture);
  state.SetLabel(label);
}

void Register(const BenchPicture& picture) {
  const std::string row = "PCX reader " + picture.label;
  bench::WithMinimum(benchmark::RegisterBenchmark(
      (row + "@kit").c_str(), [picture](benchmark::State& state) { ReadLoop(state, picture); }));
  bench::WithMinimum(benchmark::RegisterBenchmark((row + "@sdl_image").c_str(), [picture](benchmark::State& state) {
    SdlImageLoop(state, picture, "IMG_LoadPCX_RW from the file",
                 [&] { return SDL_RWFromFile(picture.path.c_str(), "rb"); });
  }));
  // The peer without any file access: the whole file already in memory.
  const std::string memory_row = row + ", SDL_image from memory";
  bench::WithMinimum(benchmark::RegisterBenchmark(
      (memory_row + "@kit").c_str(), [picture](benchmark::State& state) { ReadLoop(state, picture); }));
  bench::WithMinimum(benchmark::RegisterBenchmark((memory_row + "@sdl_image").c_str(), [picture](benchmark::State& state) {
    const std::vector<uint8_t> file = ReadWhole(picture.path);
    SdlImageLoop(state, picture, "IMG_LoadPCX_RW from memory",
                 [&] { return SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())); });
  }));
  bench::RegisterLimit(row, picture);
}

}  // namespace

int main(int argc, char** argv) { return bench::RunPictureBenchmarks(argc, argv, Compare, Register); }
