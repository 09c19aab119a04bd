// A frame of the demonstration from frame 2100 on (clear, 1950 stars, 70
// lines, the texts, the outline and the page copy, without the retrace
// wait), against the clear and copy alone and against Allegro 4 doing the
// same clear, stars, lines, outline and copy.
#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "benchmark/benchmark.h"
#include "kit/vek2.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/vga.h"
#include "showcase/show.h"

namespace {

constexpr int32_t kFirstMeasuredFrame = 2100;
constexpr int32_t kMeasuredFrames = 100;
constexpr int kPageBytes = pc::kScreenWidth * pc::kScreenHeight;

Show* before = nullptr;  // the show with frame 2099 drawn
Show* show = nullptr;
BITMAP* page = nullptr;
BITMAP* screen_page = nullptr;

void StartShowAtFrame() {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  config.seed = 1;
  pc::PowerOn(config);
  pc::Randomize();
  before = new Show;
  show = new Show;
  if (!StartShow(*before)) throw std::runtime_error("no memory for the show");
  while (before->Frame < kFirstMeasuredFrame - 1) DrawFrame(*before);
}

void StartAllegro() {
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) throw std::runtime_error("install_allegro failed");
  set_color_depth(8);
  page = create_bitmap_ex(8, pc::kScreenWidth, pc::kScreenHeight);
  screen_page = create_bitmap_ex(8, pc::kScreenWidth, pc::kScreenHeight);
}

// Frames 2100 to 2199 over and over: the show is put back to its state
// after frame 2099 once every 100 frames, outside the timing.
void KitFrame(benchmark::State& state) {
  *show = *before;
  for (auto _ : state) {
    if (show->Frame == kFirstMeasuredFrame - 1 + kMeasuredFrames) {
      state.PauseTiming();
      *show = *before;
      state.ResumeTiming();
    }
    DrawFrame(*show);
    VekShowPage();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void LimitFrame(benchmark::State& state) {
  int bytes = kPageBytes;
  benchmark::DoNotOptimize(bytes);
  for (auto _ : state) {
    std::memset(Pages[1], kBackgroundColour, bytes);
    std::memcpy(Pages[0], Pages[1], bytes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("memset + memcpy 64000");
}

// Allegro draws what the kit draws of frame 2100 but the texts: the stars
// where they stand, the trails where they lie, under the same clip.
void AllegroFrame(benchmark::State& state) {
  const int inset = before->ClipInset;
  set_clip_rect(page, inset, inset, pc::kScreenWidth - 1 - inset, pc::kScreenHeight - 1 - inset);
  const StarField& stars = before->Stars;
  for (auto _ : state) {
    clear_to_color(page, kBackgroundColour);
    for (int i = 0; i < stars.Count; ++i) {
      const Star& s = stars.Stars[i];
      putpixel(page, s.X, s.Y, kStarColourBase + s.Layer);
    }
    for (const BouncingLine& l : before->Lines) {
      for (int n = kTrailLength - 1; n >= 0; --n) line(page, l.X1[n], l.Y1[n], l.X2[n], l.Y2[n], l.Colour + n);
    }
    rect(page, inset, inset, pc::kScreenWidth - 1 - inset, pc::kScreenHeight - 1 - inset, kOutlineColour);
    blit(page, screen_page, 0, 0, 0, 0, pc::kScreenWidth, pc::kScreenHeight);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("same frame without the texts");
}

}  // namespace

int main(int argc, char** argv) {
  StartShowAtFrame();
  StartAllegro();
  benchmark::RegisterBenchmark("SHOWCASE frame, 2100 to 2199@kit", KitFrame);
  benchmark::RegisterBenchmark("SHOWCASE frame, 2100 to 2199@limit", LimitFrame);
  benchmark::RegisterBenchmark("SHOWCASE frame, 2100 to 2199@allegro", AllegroFrame);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
