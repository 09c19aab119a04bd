/*
 * Drives the show inside the test process, on a headless machine with a known seed, and checks it
 * against a timeline worked out again here. The tests follow its life: StartShow opens the pages
 * and sets colours, texts, stars and lines, DrawFrame or RunFrames moves it on, and EndShow fades
 * out and goes back to text mode. StartShow must come after PowerOnHeadless, as it takes its pages
 * from the machine's heap and its random numbers from the machine's generator.
 */
#include "showcase/show.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "kit/vek2.h"
#include "page_fixture.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/vga.h"

namespace showcase_test {
namespace {

using Rgb = std::array<int, 3>;

Rgb Dac(int index) {
  const uint8_t* dac = pc::DacTable();
  return {dac[3 * index], dac[3 * index + 1], dac[3 * index + 2]};
}

// The set-up opens no pages, since start-up is itself under test. TearDown also runs after tests
// that have closed the pages already.
class ShowTest : public ::testing::Test {
 protected:
  void SetUp() override { PowerOnHeadless(); }
  void TearDown() override { VekClose(); }
  // One object serves all tests here, so StartShow has to reset whatever an earlier show left in
  // it.
  static Show show;
};
Show ShowTest::show;

TEST_F(ShowTest, StartUpOpensTwoPagesAndSetsTheShowsColours) {
  ASSERT_TRUE(StartShow(show));
  EXPECT_EQ(PageCount, 2);
  EXPECT_EQ(VekGetPage(), 1);
  EXPECT_EQ(show.Frame, 0);
  EXPECT_EQ(show.ClipInset, 0);
  EXPECT_EQ((Rgb{show.Red9, show.Green9, show.Blue9}), (Rgb{21, 21, 63}));
  for (int star = 16; star <= 18; ++star) EXPECT_EQ(Dac(star), (Rgb{0, 0, 0})) << star;

  struct RampEntry {
    int index;
    Rgb rgb;
  };
  // Seven ramps of ten colours start at 20, 30 and so on to 80. Each falls from 50 in steps of 5,
  // so index 41 is one step down at 45 and index 55 five steps down at 25.
  const RampEntry ramps[] = {
      {20, {50, 0, 0}},  {29, {5, 0, 0}},   {30, {0, 50, 0}},  {41, {0, 0, 45}},
      {55, {0, 25, 25}}, {60, {50, 0, 50}}, {74, {30, 30, 0}}, {80, {50, 50, 50}},
      {89, {5, 5, 5}},
  };
  for (const RampEntry& entry : ramps) EXPECT_EQ(Dac(entry.index), entry.rgb) << entry.index;
  EXPECT_EQ(Dac(19), (Rgb{0, 35, 35})) << "default palette outside the ramps";
  EXPECT_EQ(Dac(90), (Rgb{40, 63, 40}));

  EXPECT_EQ(show.TopScroller.Count, 10);
  EXPECT_EQ(show.TopScroller.Lines[2], std::string(9, ' '));
  EXPECT_EQ(show.TopScroller.Lines[8], std::string(21, ' '));
  EXPECT_EQ(show.MiddleScroller.Count, 1);
  EXPECT_EQ(show.MiddleScroller.Lines[0],
            "Free memory for sprites: " + std::to_string(pc::MemAvail()));
  EXPECT_EQ(show.MiddleScroller.Y, 96);
  EXPECT_EQ(show.MiddleScroller.X, 320);
  EXPECT_EQ(show.Stars.Count, 1950);
  for (const BouncingLine& line : show.Lines) {
    // The pointer difference is the line's index, so the fourth line, index 3, must start at
    // colour 50, the head of its own ramp.
    EXPECT_EQ(line.Colour, 20 + 10 * (&line - show.Lines.data()));
  }
}

// The seeded generator serves the star field first, then the seven lines in
// the order they were made.
TEST_F(ShowTest, StartUpDrawsTheStarsBeforeTheLines) {
  ASSERT_TRUE(StartShow(show));
  // Going back to the power-on seed replays the numbers StartShow drew, so the draws below must
  // match its own in count, order and range.
  pc::RandSeed(kSeed);
  for (size_t i = 0; i < 1950; ++i) {
    const int x = pc::Random(320);
    const int y = pc::Random(200);
    ASSERT_EQ((std::array<int, 2>{show.Stars.Stars[i].X, show.Stars.Stars[i].Y}),
              (std::array<int, 2>{x, y}))
        << "star " << i;
  }
  for (const BouncingLine& line : show.Lines) {
    SCOPED_TRACE(line.Colour);
    const int x1 = pc::Random(320), y1 = pc::Random(200);
    const int x2 = pc::Random(320), y2 = pc::Random(200);
    EXPECT_EQ((std::array<int, 4>{line.X1[0], line.Y1[0], line.X2[0], line.Y2[0]}),
              (std::array<int, 4>{x1, y1, x2, y2}));
    // Four velocity draws follow the end points. They aren't compared, but skipping them would put
    // the next line's expected points out of step.
    for (int velocity = 0; velocity < 4; ++velocity) pc::Random(6);
  }
}

TEST_F(ShowTest, StartUpWithoutRoomForTwoPagesChangesNothing) {
  // Two pages take 2 x 64000 = 128000 bytes, so the first heap holds just one and the second is a
  // single byte short.
  for (uint32_t heap : {64000u, 127999u}) {
    SCOPED_TRACE(heap);
    PowerOnHeadless(kSeed, {}, heap);
    const uint32_t free = pc::MemAvail();
    EXPECT_FALSE(StartShow(show));
    EXPECT_EQ(pc::MemAvail(), free);
    EXPECT_EQ(pc::BiosVideoMode(), pc::kModeText);
    EXPECT_EQ(PageCount, 0);
  }
}

// Walks the whole show frame by frame and checks its colours, its clip
// rectangle and the top scroller's row against the timeline.
TEST_F(ShowTest, FrameWindowsHoldFrameByFrame) {
  ASSERT_TRUE(StartShow(show));
  for (int32_t frame = 1; frame <= kLastFrame; ++frame) {
    DrawFrame(show);
    ASSERT_EQ(show.Frame, frame);
    if (frame < 3000) {
      // Frame 501 takes the first step and frame 569 the 69th. Red and green run out after 21
      // steps and blue after 63, hence the floor at 0.
      const int fade = std::clamp(frame - 500, 0, 69);
      ASSERT_EQ(Dac(9), (Rgb{std::max(21 - fade, 0), std::max(21 - fade, 0), std::max(63 - fade, 0)}))
          << "frame " << frame;
      // Light is 1 in frame 641 and 59 from frame 699 on. Colours 17 and 18 follow it only up to
      // 40 and 20.
      const int light = std::clamp(frame - 640, 0, 59);
      ASSERT_EQ(Dac(16), (Rgb{light, light, light})) << "frame " << frame;
      ASSERT_EQ(Dac(17)[0], std::min(light, 40)) << "frame " << frame;
      ASSERT_EQ(Dac(18)[0], std::min(light, 20)) << "frame " << frame;
    }
    int inset = 0;
    // The inset grows from 1 in frame 1401 to 49 in frame 1449 and holds. From frame 1801 it
    // shrinks again, reaching 1 in frame 1848 and never 0.
    if (frame > 1400) inset = std::min(frame - 1400, 49);
    if (frame > 1800) inset = std::max(49 - (frame - 1800), 1);
    ASSERT_EQ(show.ClipInset, inset) << "frame " << frame;
    ASSERT_EQ((std::array<int, 4>{ClipX1, ClipY1, ClipX2, ClipY2}),
              (std::array<int, 4>{inset, inset, 319 - inset, 199 - inset}))
        << "frame " << frame;
    if (frame < 2500) {
      ASSERT_EQ(show.TopScroller.Y, 5 + inset) << "frame " << frame;
    }
    // The top scroller moves one column a frame and stops after frame 2499. The middle one waits
    // at 320 and first moves in frame 2501.
    ASSERT_EQ(show.TopScroller.X, 320 - std::min(frame, 2499)) << "frame " << frame;
    ASSERT_EQ(show.MiddleScroller.X, 320 - std::max(frame - 2500, 0)) << "frame " << frame;
  }
  EXPECT_EQ(show.TopScroller.Y, 6);
  const uint8_t* dac = pc::DacTable();
  EXPECT_TRUE(std::all_of(dac, dac + pc::kDacSize, [](uint8_t v) { return v == 0; }));
}

struct RunCase {
  const char* name;
  const char* script;
  int32_t frames;
};

TEST_F(ShowTest, FramesRunUntilAKeyAClosedWindowOrTheLastFrame) {
  // There is one key test after each frame, so nine idles let nine frames pass and the key is met
  // after the tenth.
  const RunCase cases[] = {
      {"a key in frame 10", "idle 9\nkey a\n", 10},
      {"a key in the first frame", "key space\n", 1},
      {"window closed in frame 5", "idle 4\nclose\n", 5},
      {"no input", "", kLastFrame},
      {"a key after the last frame", "idle 3070\nkey a\n", kLastFrame},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    PowerOnHeadless(kSeed, c.script);
    ASSERT_TRUE(StartShow(show));
    RunFrames(show);
    EXPECT_EQ(show.Frame, c.frames);
    EXPECT_EQ(std::memcmp(pc::DisplayMemory(), Pages[1], kPageSize), 0)
        << "the last frame drawn is on the screen";
    VekClose();
  }
}

TEST_F(ShowTest, EndingEatsWaitingKeysAndFadesToBlackInSixtyThreeSteps) {
  // The two keys have to be queued before EndShow runs, to show that it empties the queue and
  // doesn't stop at one key.
  PowerOnHeadless(kSeed, "key a\nkey b\n");
  ASSERT_TRUE(VekOpen(2));
  // Two keys waiting, neither read: a key test takes the first from the
  // script, a mouse read (also a tick) the second.
  ASSERT_TRUE(pc::console::KeyPressed());
  pc::MouseRegisters motion;
  motion.AX = pc::kMouseMotion;
  pc::MouseInterrupt(motion);
  uint8_t white[kPaletteSize];
  // 63 is full intensity, so no colour reaches black before the last fade step.
  std::fill(std::begin(white), std::end(white), 63);
  VekSetPalette(white);

  // Refreshes counted as retraces begun on the machine clock.
  const auto refresh = [] { return pc::TheMachine().Now() * pc::kRefreshRate / 1'000'000; };
  // Now() counts microseconds. The division rounds down to whole refreshes, so the difference
  // counts the retraces begun in between.
  const uint64_t start = refresh();
  EndShow();
  const uint64_t refreshes = refresh() - start;

  const uint8_t* dac = pc::DacTable();
  EXPECT_TRUE(std::all_of(dac, dac + pc::kDacSize, [](uint8_t v) { return v == 0; }));
  // One refresh to read the colours back, then one for every step.
  EXPECT_EQ(refreshes, 1u + kFadeSteps);
  EXPECT_EQ(pc::BiosVideoMode(), pc::kModeText);
  EXPECT_EQ(PageCount, 0);
  EXPECT_FALSE(pc::console::KeyPressed()) << "a key was left waiting";
}

}  // namespace
}  // namespace showcase_test
