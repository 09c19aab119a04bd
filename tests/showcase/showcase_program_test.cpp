// The built program, run headless with a fixed seed: chosen frames captured
// with the input script's raw command and checked against the timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "headless_run.h"
#include "program_run.h"
#include "temp_folder.h"

namespace showcase_test {
namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb kBlack{0, 0, 0};

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

bool AllBlack(const Screen& screen) {
  return std::all_of(screen.dac.begin(), screen.dac.end(), [](uint8_t v) { return v == 0; });
}

// Adds up the pixels of all colours from first to last, both included, inside a rectangle whose
// edges also count. Without a rectangle it covers the whole page.
int CountRange(const Screen& screen, int first, int last, int x1 = 0, int y1 = 0, int x2 = 319,
               int y2 = 199) {
  int count = 0;
  for (int colour = first; colour <= last; ++colour) {
    count += screen.Count(static_cast<uint8_t>(colour), x1, y1, x2, y2);
  }
  return count;
}

// Every pixel outside columns x1..x2 and rows y1..y2 is the background.
void ExpectOnlyBackgroundOutside(const Screen& screen, int x1, int y1, int x2, int y2) {
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (x >= x1 && x <= x2 && y >= y1 && y <= y2) continue;
      ASSERT_EQ(screen.At(x, y), 9) << "at " << x << ", " << y;
    }
  }
}

// The outline lies on the clip rectangle's own edge: an inset of 49 puts it on columns 49 and 270
// and rows 49 and 150.
void ExpectOutline(const Screen& screen, int inset) {
  for (int x = inset; x <= 319 - inset; ++x) {
    ASSERT_EQ(screen.At(x, inset), 14) << "top, column " << x;
    ASSERT_EQ(screen.At(x, 199 - inset), 14) << "bottom, column " << x;
  }
  for (int y = inset; y <= 199 - inset; ++y) {
    ASSERT_EQ(screen.At(inset, y), 14) << "left, row " << y;
    ASSERT_EQ(screen.At(319 - inset, y), 14) << "right, row " << y;
  }
}

// Captures sit on both sides of each change, so a fade that starts or stops one frame early or
// late fails. Blue goes from 63 to 62 in frame 501, and the stars hold at 699 - 640 = 59
// afterwards.
TEST(ShowcaseProgramTest, BackgroundFadesThenStarColoursBrighten) {
  const ProgramRun run = RunShowcase(CaptureScript({500, 501, 569, 570, 640, 641, 699, 700}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Frame(run, 500).Colour(9), (Rgb{21, 21, 63}));
  EXPECT_EQ(Frame(run, 501).Colour(9), (Rgb{20, 20, 62}));
  EXPECT_EQ(Frame(run, 569).Colour(9), kBlack);
  EXPECT_EQ(Frame(run, 570).dac, Frame(run, 569).dac) << "frame 570 changes no colour";
  for (int star = 16; star <= 18; ++star) {
    EXPECT_EQ(Frame(run, 640).Colour(star), kBlack) << star;
  }
  EXPECT_EQ(Frame(run, 641).Colour(16), (Rgb{1, 1, 1}));
  const Screen lit = Frame(run, 699);
  EXPECT_EQ(lit.Colour(16), (Rgb{59, 59, 59}));
  EXPECT_EQ(lit.Colour(17), (Rgb{40, 40, 40}));
  EXPECT_EQ(lit.Colour(18), (Rgb{20, 20, 20}));
  EXPECT_EQ(Frame(run, 700).dac, lit.dac);
}

TEST(ShowcaseProgramTest, StarsAppearInFrame571AndDriftLeftByLayer) {
  const ProgramRun run = RunShowcase(CaptureScript({570, 571, 572}));
  ASSERT_EQ(run.status, 0) << run.output;
  const Screen before = Frame(run, 570);
  const Screen first = Frame(run, 571);
  const Screen second = Frame(run, 572);
  EXPECT_EQ(CountRange(before, 16, 18), 0) << "no stars are drawn in frame 570";
  EXPECT_GT(CountRange(first, 16, 18), 1800) << "1950 stars, a few on one another";

  // Away from the scroller's rows, a star of layer L at column x shows at
  // x - (4 - L) one frame later, under a star of a farther layer at most.
  for (int y = 20; y < 180; ++y) {
    // Layer 1 moves three columns a frame, so a star at column 3 lands on 0. Stars further left
    // would wrap to a new row and can't be followed.
    for (int x = 3; x < 320; ++x) {
      const int colour = first.At(x, y);
      if (colour < 16 || colour > 18) continue;
      // Colour 16 is layer 1 and moves 3 columns, colour 18 is layer 3 and moves 1.
      const int layer = colour - 15;
      const int moved = second.At(x - (4 - layer), y);
      // A higher star colour may have covered this one. A lower colour or plain background means
      // the star was lost or moved wrongly.
      ASSERT_TRUE(moved >= colour && moved <= 18) << "star at " << x << ", " << y;
    }
  }
}

TEST(ShowcaseProgramTest, StarCountBlinksFiveFramesOnFiveOff) {
  struct Blink {
    int frame;
    bool shown;
  };
  // From frame 800 to 1199 the count shows when frame / 5 is odd: 805 / 5 = 161 is shown, 810 / 5
  // = 162 isn't. Frames 799 and 1200 lie just outside that window.
  const Blink frames[] = {{799, false}, {800, false}, {804, false}, {805, true},
                          {809, true},  {810, false}, {815, true},  {1190, false},
                          {1195, true}, {1199, true}, {1200, false}};
  std::vector<int> numbers;
  for (const Blink& blink : frames) numbers.push_back(blink.frame);
  const ProgramRun run = RunShowcase(CaptureScript(numbers));
  ASSERT_EQ(run.status, 0) << run.output;
  for (const Blink& blink : frames) {
    SCOPED_TRACE(blink.frame);
    const Screen screen = Frame(run, blink.frame);
    ASSERT_TRUE(screen.loaded());
    const int white = screen.Count(15, 0, 185, 319, 199);
    if (!blink.shown) {
      EXPECT_EQ(white, 0);
      continue;
    }
    // 73 pixels wide and centred: from column 124, on rows 190 on.
    EXPECT_GT(white, 50);
    // Equal counts for the whole strip and for the text's box mean that no white pixel lies
    // outside the box.
    EXPECT_EQ(white, screen.Count(15, 124, 190, 196, 197));
  }
}

TEST(ShowcaseProgramTest, ClipRectangleShrinksWithItsYellowOutline) {
  // Frame 1449 is the first at the full inset of 49, and 1450 shows that the rectangle then holds
  // still.
  const ProgramRun run = RunShowcase(CaptureScript({1400, 1401, 1449, 1450}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Frame(run, 1400).Count(14), 0) << "no outline before frame 1401";
  ExpectOutline(Frame(run, 1401), 1);
  for (int frame : {1449, 1450}) {
    SCOPED_TRACE(frame);
    const Screen screen = Frame(run, frame);
    ExpectOutline(screen, 49);
    ExpectOnlyBackgroundOutside(screen, 49, 49, 270, 150);
    // The inside is 220 x 100 pixels, about a third of the page. Of 1950 evenly spread stars some
    // 670 fall there, so 300 leaves wide room for chance and overlap.
    EXPECT_GT(CountRange(screen, 16, 18, 50, 50, 269, 149), 300) << "stars inside";
  }
}

TEST(ShowcaseProgramTest, ClipRectangleStaysOnePixelInsideThePageAfterFrame1848) {
  // Frame 1848 is where the growing rectangle gets back to an inset of 1. The later frames show
  // that it stays there and never reaches the page's edge.
  const ProgramRun run = RunShowcase(CaptureScript({1848, 1849, 2400, 2900}));
  ASSERT_EQ(run.status, 0) << run.output;
  for (int frame : {1848, 1849, 2400, 2900}) {
    SCOPED_TRACE(frame);
    const Screen screen = Frame(run, frame);
    ExpectOutline(screen, 1);
    ExpectOnlyBackgroundOutside(screen, 1, 1, 318, 198);
  }
}

TEST(ShowcaseProgramTest, BouncingLinesFromFrame2001) {
  const ProgramRun run = RunShowcase(CaptureScript({2000, 2001, 2002, 2600}));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(CountRange(Frame(run, 2000), 20, 89), 0);
  for (int frame : {2001, 2002, 2600}) {
    const Screen screen = Frame(run, frame);
    for (int ramp = 0; ramp < 7; ++ramp) {
      EXPECT_GT(CountRange(screen, 20 + 10 * ramp, 29 + 10 * ramp), 0)
          << "line " << ramp + 1 << " in frame " << frame;
    }
  }
}

TEST(ShowcaseProgramTest, TopScrollerGivesWayToTheMiddleScrollerAfterFrame2500) {
  // Frame 1 draws the text at column 320, just off the page, so frame 2 is the first to show any
  // of it.
  const ProgramRun run = RunShowcase(CaptureScript({2, 2200, 2500, 2501, 2600}));
  ASSERT_EQ(run.status, 0) << run.output;
  const Screen start = Frame(run, 2);
  EXPECT_GT(start.Count(15, 319, 5, 319, 12), 0) << "first text's left edge on column 319";
  EXPECT_EQ(start.Count(15, 0, 0, 318, 199), 0);

  // Its last text is still passing, one row lower than at the start.
  const Screen late = Frame(run, 2200);
  EXPECT_EQ(late.Count(15, 0, 0, 319, 5), 0);
  EXPECT_GT(late.Count(15, 0, 6, 319, 6), 0);

  for (int frame : {2500, 2501}) {
    // Colour 15 is the text and 8 its shadow. Both must be gone, so the top scroller can't leave a
    // shadow behind.
    EXPECT_EQ(Frame(run, frame).Count(15) + Frame(run, frame).Count(8), 0)
        << "no text in frame " << frame;
  }
  // The middle scroller's first step comes in frame 2501, at column 320.
  const Screen middle = Frame(run, 2600);
  EXPECT_EQ(middle.Count(15, 0, 0, 220, 199), 0);
  EXPECT_GT(middle.Count(15, 221, 96, 221, 101), 0);
  EXPECT_GT(middle.Count(15, 221, 96, 318, 101), 100);
  EXPECT_EQ(middle.Count(15), middle.Count(15, 221, 96, 318, 103)) << "row 96 only";
}

TEST(ShowcaseProgramTest, ColoursFadeFromFrame3001AndAllAreBlackAtTheEnd) {
  // No key is sent, so the run also shows that the program ends by itself with status 0 after its
  // last frame.
  const ProgramRun run = RunShowcase(CaptureScript({3000, 3001, 3062, 3063, 3070}, false));
  ASSERT_EQ(run.status, 0) << run.output;
  const Screen captured = Frame(run, 3000);
  const Screen faded = Frame(run, 3001);
  for (size_t i = 0; i < 768; ++i) {
    // One step takes 1 off each of the 256 x 3 colour bytes and leaves those already at 0 alone.
    ASSERT_EQ(faded.dac[i], std::max(captured.dac[i] - 1, 0)) << "byte " << i;
  }
  // Full intensity (63) needs all 63 steps.
  EXPECT_EQ(Frame(run, 3062).Colour(15), (Rgb{1, 1, 1}));
  EXPECT_TRUE(AllBlack(Frame(run, 3063)));
  EXPECT_TRUE(AllBlack(Frame(run, 3070)));
}

TEST(ShowcaseProgramTest, AKeyEndsTheShowAfterItsFrameAndWaitingKeysAreEaten) {
  // Key x comes in frame 1000. The ending reads it, asks again (tick 1001)
  // and gets y, reads that and finds none at tick 1002, where a capture
  // still shows frame 1000; a capture half a second on is never reached.
  const ProgramRun run = RunShowcase(
      "idle 999\nraw f1000.bin\nkey x\nkey y\nraw drained.bin\nidle 35\nraw late.bin\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const Screen shown = Frame(run, 1000);
  const Screen drained = ReadScreen(run.folder / "drained.bin");
  ASSERT_TRUE(shown.loaded());
  // This capture sits behind both keys in the script, so it exists only if the program went on
  // testing for keys after the second one.
  ASSERT_TRUE(drained.loaded()) << "the ending did not look for waiting keys";
  EXPECT_EQ(drained.pixels, shown.pixels) << "no frame after the key";
  EXPECT_EQ(drained.dac, shown.dac) << "the fade starts after the keys are eaten";
  EXPECT_FALSE(std::filesystem::exists(run.folder / "late.bin"));
  ASSERT_EQ(run.text_screen.size(), 25u);
  // The ending leaves a cleared text screen: 25 rows of 80 spaces.
  for (const std::string& row : run.text_screen) EXPECT_EQ(row, std::string(80, ' '));
}

TEST(ShowcaseProgramTest, HelpAndVersionAnswerWithoutStartingTheShow) {
  // On the window backend with no display: starting the show would fail.
  struct Case {
    const char* option;
    const char* first_line;
    const char* then;
  };
  const Case cases[] = {
      {"--version", "SHOWCASE 2.0, the VEK2 demonstration\n", ""},
      {"--help", "SHOWCASE 2.0, the VEK2 demonstration\n", "Usage: SHOWCASE [--help | --version]"},
      {"-h", "SHOWCASE 2.0, the VEK2 demonstration\n", "Any key ends it early"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    vek2_test::TempFolder folder;
    vek2_test::HeadlessRun command;
    command.program = SHOWCASE_PROGRAM;
    command.arguments = {c.option};
    command.folder = folder.path();
    command.unset = {"VEK2_VIDEO", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const vek2_test::RunResult result = vek2_test::RunHeadless(command);
    EXPECT_EQ(result.status, 0) << result.output;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // output begins with the line.
    EXPECT_EQ(result.output.rfind(c.first_line, 0), 0u) << result.output;
    EXPECT_NE(result.output.find(c.then), std::string::npos) << result.output;
    // Messages with this prefix would show that the program had tried to start the show and
    // failed.
    EXPECT_EQ(result.output.find("VEK2:"), std::string::npos) << result.output;
  }
}

TEST(ShowcaseProgramTest, ClosingTheWindowEndsTheShowAsAKeyDoes) {
  // The close comes after frame 100. A show that ran on through the 35 idles would write late.bin.
  const ProgramRun run = RunShowcase("idle 99\nclose\nidle 35\nraw late.bin\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(run.folder / "late.bin"));
}

TEST(ShowcaseProgramTest, TooLittleMemoryForTwoPagesIsReportedOnTheTextScreen) {
  // One page fits in the first heap. The second is one byte short of the 128000 that two pages
  // need.
  for (const char* heap : {"VEK2_HEAP=64000", "VEK2_HEAP=127999"}) {
    SCOPED_TRACE(heap);
    const ProgramRun run = RunShowcase(CaptureScript({1}), 7, {heap});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.text_screen.size(), 25u);
    // The message takes 26 columns with its leading space, and spaces fill the row to 80.
    EXPECT_EQ(run.text_screen[0], " VEK2 -> Not enough memory" + std::string(80 - 26, ' '));
    ASSERT_EQ(run.text_attrs.size(), 25u);
    std::string bar;
    // The dump's hex digits are raised to capitals, so the check holds for either case.
    for (char c : run.text_attrs[0]) bar += static_cast<char>(std::toupper(c));
    // Each cell has two digits, so the row of 80 cells is 160 characters long.
    EXPECT_EQ(bar, Repeated("1F", 80)) << "white on blue across the row";
    const std::string message = "Sorry, you don't have enough memory to run this demo.";
    EXPECT_EQ(run.text_screen[2], message + std::string(80 - message.size(), ' '));
    // The message must reach the program's output too, since the text screen is gone once the
    // program ends.
    EXPECT_NE(run.output.find(message), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(run.folder / "f1.bin")) << "no frame was shown";
  }
}

TEST(ShowcaseProgramTest, WithoutADisplayOneLineNamesTheHeadlessVideoAndTheStatusIs1) {
  // Each case takes away or misdirects the display in another way, and all must end in the same
  // one-line message.
  const struct {
    const char* what;
    std::vector<std::string> unset;
    std::string environment;
  } cases[] = {
      {"the default video, no display", {"VEK2_VIDEO", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, ""},
      {"a display that isn't there", {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
       "VEK2_VIDEO=window DISPLAY=:4711"},
      {"a video driver that can't open", {"WAYLAND_DISPLAY"},
       "VEK2_VIDEO=window SDL_VIDEODRIVER=x11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vek2_test::TempFolder folder;
    vek2_test::HeadlessRun command;
    command.program = SHOWCASE_PROGRAM;
    command.folder = folder.path();
    command.unset = c.unset;
    command.environment = c.environment;
    const vek2_test::RunResult result = vek2_test::RunHeadless(command);
    EXPECT_EQ(result.status, 1);
    ASSERT_FALSE(result.output.empty());
    // One line break in all, and that one at the very end, means exactly one complete line was
    // written.
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    EXPECT_EQ(result.output.back(), '\n');
    EXPECT_NE(result.output.find("VEK2_VIDEO=headless"), std::string::npos) << result.output;
  }
}

TEST(ShowcaseProgramTest, TheSeedDecidesTheShow) {
  const std::string script = CaptureScript({2600});
  // The three runs share one folder, which is emptied for each run. Every screen is therefore read
  // before the next run starts, and a run kept for later would find its capture replaced.
  const Screen first = Frame(RunShowcase(script, 11), 2600);
  const Screen again = Frame(RunShowcase(script, 11), 2600);
  const Screen other = Frame(RunShowcase(script, 12), 2600);
  ASSERT_TRUE(first.loaded() && again.loaded() && other.loaded());
  EXPECT_EQ(first.pixels, again.pixels);
  // Stars and bouncing lines are both on the page in frame 2600 and both start from random
  // numbers, so another seed has to change the picture.
  EXPECT_NE(first.pixels, other.pixels);
}

}  // namespace
}  // namespace showcase_test
