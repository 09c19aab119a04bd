// A frame of the demonstration from frame 2100 on (clear, 1950 stars, 70
// lines, the texts, the outline and the page copy, without the retrace
// wait), against the clear and copy alone and against Allegro 4 drawing the
// same 100 frames: the stars, lines and texts where the show has them in
// each frame, the texts in Allegro's own 8 x 8 font.
#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "benchmark/benchmark.h"
#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/vga.h"
#include "showcase/show.h"
#include "statistics.h"

namespace {

constexpr int32_t kFirstMeasuredFrame = 2100;
constexpr int32_t kMeasuredFrames = 100;
constexpr int kPageBytes = pc::kScreenWidth * pc::kScreenHeight;

Show* before = nullptr;  // the show with frame 2099 drawn
Show* show = nullptr;
BITMAP* page = nullptr;
BITMAP* screen_page = nullptr;

// What one frame of the show puts on the page, for Allegro to draw.
struct PlacedText {
  int x;
  const std::string* text;
};
struct FrameContents {
  const StarField* stars;                      // where the stars are drawn
  const std::array<BouncingLine, kTrailRampCount>* lines;  // the trails drawn
  std::vector<PlacedText> texts;               // the top scroller's visible texts
  int text_row;
};
std::vector<Show> states;  // states[f]: the show before frame 2100 + f
std::vector<FrameContents> frames;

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

// Runs the 100 frames once and keeps what each drew: the stars are drawn
// before they move, the lines after, the texts where the scroller stands.
void RecordFrames() {
  states.assign(1, *before);
  for (int f = 0; f < kMeasuredFrames; ++f) {
    states.push_back(states.back());
    DrawFrame(states.back());
  }
  const int32_t gap = 2 * VekTextWidth(" ");
  for (size_t f = 0; f + 1 < states.size(); ++f) {
    const TextScroller& scroller = states[f].TopScroller;
    FrameContents contents{&states[f].Stars, &states[f + 1].Lines, {}, scroller.Y};
    int32_t x = scroller.X;
    for (size_t i = 0; i < static_cast<size_t>(scroller.Count); ++i) {
      const int32_t width = VekTextWidth(scroller.Lines[i]);
      if (x + width >= 0 && x < pc::kScreenWidth) contents.texts.push_back({x, &scroller.Lines[i]});
      x += width + gap;
    }
    frames.push_back(std::move(contents));
  }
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
  size_t bytes = kPageBytes;
  benchmark::DoNotOptimize(bytes);
  for (auto _ : state) {
    std::memset(Pages[1], kBackgroundColour, bytes);
    std::memcpy(Pages[0], Pages[1], bytes);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("memset + memcpy 64000");
}

// Allegro draws each of the 100 frames as the kit does, from the places
// the show computed for it (the moving is not timed), under the same clip.
void AllegroFrame(benchmark::State& state) {
  const int inset = before->ClipInset;
  set_clip_rect(page, inset, inset, pc::kScreenWidth - 1 - inset, pc::kScreenHeight - 1 - inset);
  size_t f = 0;
  for (auto _ : state) {
    const FrameContents& frame = frames[f];
    f = (f + 1) % frames.size();
    clear_to_color(page, kBackgroundColour);
    const StarField& stars = *frame.stars;
    for (size_t i = 0; i < static_cast<size_t>(stars.Count); ++i) {
      const Star& s = stars.Stars[i];
      putpixel(page, s.X, s.Y, kStarColourBase + s.Layer);
    }
    for (const BouncingLine& l : *frame.lines) {
      for (size_t n = kTrailLength; n-- > 0;) {
        line(page, l.X1[n], l.Y1[n], l.X2[n], l.Y2[n], l.Colour + static_cast<int>(n));
      }
    }
    for (const PlacedText& t : frame.texts) {
      textout_ex(page, font, t.text->c_str(), t.x + 1, frame.text_row + 1, kShadowColour, -1);
      textout_ex(page, font, t.text->c_str(), t.x, frame.text_row, kTextColour, -1);
    }
    rect(page, inset, inset, pc::kScreenWidth - 1 - inset, pc::kScreenHeight - 1 - inset, kOutlineColour);
    blit(page, screen_page, 0, 0, 0, 0, pc::kScreenWidth, pc::kScreenHeight);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("the same frames, texts in its own font");
}

}  // namespace

int main(int argc, char** argv) {
  StartShowAtFrame();
  RecordFrames();
  StartAllegro();
  bench::WithMinimum(benchmark::RegisterBenchmark("SHOWCASE frame, 2100 to 2199@kit", KitFrame));
  bench::WithMinimum(benchmark::RegisterBenchmark("SHOWCASE frame, 2100 to 2199@limit", LimitFrame));
  bench::WithMinimum(benchmark::RegisterBenchmark("SHOWCASE frame, 2100 to 2199@allegro", AllegroFrame));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
