/*
 * Runs the whole demonstration from one frame counter. ShowcaseMain answers an option, or calls
 * StartShow, RunFrames and EndShow in that order, since the later two need the kit that StartShow
 * opens. Show carries the state from frame to frame: DrawFrame advances the counter, clears the
 * page and draws over it in layers, and PresentFrame puts the result on screen. ScreenPalette, the
 * copy of the colours that is faded, is shared by DrawFrame and EndShow.
 */
#include "showcase/show.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "kit/fatal.h"
#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/vga.h"
#include "platform/window_title.h"
#include "showcase/colours.h"

namespace {

constexpr uint8_t kShowPages = 2;
constexpr uint8_t kDrawPage = 1;
constexpr int16_t kLastColumn = pc::kScreenWidth - 1;
constexpr int16_t kLastRow = pc::kScreenHeight - 1;
constexpr int32_t kMiddleRow = 96;
constexpr int16_t kStarLayers = 3;
// Three layers of 650 make the 1,950 that DrawFrame writes as fixed text, so a change here needs
// one there.
constexpr int16_t kStarsPerLayer = 650;
constexpr int16_t kBlinkRow = 190;

const char* const kTopTexts[] = {
    "Welcome to the Vek2 Demo.",
    "This Demo is intended to show the powerful capabilities that Vek2 can provide.",
    "         ",
    "First, let's draw some primitives.",
    "Note that clipping is applied to the screen's borders.",
    "Also note that all the work is done on a virtual page, then dumped to screen.",
    "Let resize the clipping rectangle.",
    "Note that the yellow rectangle is drawn with VekBox, and isn't draw by VekSetClip.",
    "                     ",
    "As you can see, incredible speed can be obtained using Vek2.",
};

// Which of red, green and blue each trail ramp lights, ramp by ramp.
struct RampChannels {
  bool red, green, blue;
};
constexpr RampChannels kRamps[kTrailRampCount] = {
    {true, false, false}, {false, true, false}, {false, false, true}, {false, true, true},
    {true, false, true},  {true, true, false},  {true, true, true},
};

// Entry k of a ramp shines 50 - 5k: the first is the brightest.
void SetTrailRamps() {
  for (int ramp = 0; ramp < kTrailRampCount; ++ramp) {
    for (int k = 0; k < kTrailRampSize; ++k) {
      // Ramp 2, entry 3 is colour 20 + 20 + 3 = 43 at level 50 - 15 = 35, in blue alone; entry 9
      // still shines at 5.
      const auto level = static_cast<uint8_t>(50 - 5 * k);
      const RampChannels& on = kRamps[ramp];
      VekSetColor(static_cast<uint8_t>(kFirstTrailColour + ramp * kTrailRampSize + k),
                  on.red ? level : 0, on.green ? level : 0, on.blue ? level : 0);
    }
  }
}

std::string FreeMemoryText() {
  // Capped first, so a size above the signed range can't turn negative in the cast below.
  const uint32_t free = std::min<uint32_t>(pc::MemAvail(), std::numeric_limits<int32_t>::max());
  return "Free memory for sprites: " + VekIntToStr(static_cast<int32_t>(free));
}

// An inset of 49 gives the rectangle from 49, 49 to 270, 150, the same corners DrawFrame outlines.
void SetClipInset(int16_t inset) {
  VekSetClip(inset, inset, static_cast<int16_t>(kLastColumn - inset),
             static_cast<int16_t>(kLastRow - inset));
}

// Stops at 0, where an unsigned byte would wrap to 255 and flash bright.
void DropTowardsBlack(uint8_t& component) {
  if (component > 0) --component;
}

void SetGrey(uint8_t index, uint8_t level) { VekSetColor(index, level, level, level); }

}  // namespace

bool StartShow(Show& show) {
  pc::SetWindowTitle("SHOWCASE");
  if (!VekOpen(kShowPages)) return false;

  show.TopScroller.Init();
  for (const char* text : kTopTexts) show.TopScroller.AddLine(text);

  // Measured now, with both pages taken.
  show.MiddleScroller.Init();
  show.MiddleScroller.AddLine(FreeMemoryText());
  show.MiddleScroller.Y = kMiddleRow;

  show.Stars.Init(kStarLayers, kStarsPerLayer);
  VekSelPage(kDrawPage);

  show.Frame = 0;
  // The fade starts from the colour the kit has loaded, so it holds no copy of the default value.
  VekGetColor(kBackgroundColour, show.Red9, show.Green9, show.Blue9);
  // Black at first, so the stars drawn from frame 571 stay unseen on the faded background until
  // frame 641 starts to light them.
  for (int layer = 0; layer < kStarLayers; ++layer) {
    VekSetColor(static_cast<uint8_t>(kFirstStarColour + layer), 0, 0, 0);
  }
  SetTrailRamps();
  for (size_t n = 0; n < show.Lines.size(); ++n) {
    show.Lines[n].Init(static_cast<uint8_t>(kFirstTrailColour + n * kTrailRampSize));
  }
  show.Level16 = show.Level17 = show.Level18 = 0;
  show.ClipInset = 0;
  return true;
}

void DrawFrame(Show& show) {
  const int32_t frame = ++show.Frame;
  VekClear(kBackgroundColour);

  // These are 69 steps, enough to bring any six-bit component down to 0.
  if (frame > 500 && frame < 570) {
    DropTowardsBlack(show.Red9);
    DropTowardsBlack(show.Green9);
    DropTowardsBlack(show.Blue9);
    VekSetColor(kBackgroundColour, show.Red9, show.Green9, show.Blue9);
  }
  // After these 59 steps the grey levels are 59, 40 and 20; the two dimmer layers stop early at
  // their limits.
  if (frame > 640 && frame < 700) {
    if (show.Level18 < 20) ++show.Level18;
    if (show.Level17 < 40) ++show.Level17;
    ++show.Level16;
    SetGrey(kFirstStarColour, show.Level16);
    SetGrey(kFirstStarColour + 1, show.Level17);
    SetGrey(kFirstStarColour + 2, show.Level18);
  }
  // 49 steps take the inset to 49, and the top scroller moves down one row with each.
  if (frame > 1400 && frame < 1450) {
    ++show.ClipInset;
    SetClipInset(show.ClipInset);
    ++show.TopScroller.Y;
  }
  // One step fewer on the way out: the clip ends one pixel inside the page.
  if (frame > 1800 && frame < 1849) {
    --show.ClipInset;
    SetClipInset(show.ClipInset);
    --show.TopScroller.Y;
  }
  if (frame > 570) show.Stars.Step();
  if (frame > 2000) {
    for (BouncingLine& line : show.Lines) line.Step();
  }
  // The copy is taken once and then darkened in place, each later frame going on from the one
  // before.
  if (frame == 3000) VekGetPalette(ScreenPalette);
  if (frame > 3000) {
    VekFadeOutPalette(ScreenPalette);
    VekSetPalette(ScreenPalette);
  }
  // Frame 2500 steps neither scroller.
  if (frame < 2500) show.TopScroller.Step();
  if (frame > 2500) show.MiddleScroller.Step();
  if (frame > 800 && frame < 1200 && frame % 10 >= 5) {
    VekWriteShadowedCentered(kBlinkRow, kTextColour, kShadowColour, "Star count: 1,950 !");
  }
  // Drawn last, so the stars, lines and texts don't cover the outline.
  if (frame > 1400) {
    const int16_t inset = show.ClipInset;
    VekBox(inset, inset, static_cast<int16_t>(kLastColumn - inset),
           static_cast<int16_t>(kLastRow - inset), kOutlineColour);
  }
}

void PresentFrame() {
  VekWaitRetrace();
  VekShowPage();
}

void RunFrames(Show& show) {
  for (;;) {
    DrawFrame(show);
    PresentFrame();
    // A closed window ends the show as a key does.
    if (pc::console::KeyPressed() || pc::CloseRequested()) return;
    // Tested after the frame is presented, so frame 3070 itself still reaches the screen.
    if (show.Frame >= kLastFrame) return;
  }
}

void EndShow() {
  while (pc::console::KeyPressed()) pc::console::ReadKey();
  // A show that ran to its last frame is black already.
  VekGetPalette(ScreenPalette);
  // Starts from the palette just read, since a key can end the show before frame 3000 fills
  // ScreenPalette.
  for (int step = 0; step < kFadeSteps; ++step) {
    VekFadeOutPalette(ScreenPalette);
    VekSetPalette(ScreenPalette);
  }
  VekClose();
}

namespace {

const char* const kShowTitle = "SHOWCASE 2.0, the VEK2 demonstration";

// --help and --version answer in text mode; any other arguments are left
// alone, as the show always did.
bool AnsweredOption(int argc, char** argv) {
  // Exactly one argument counts: --help with another word after it runs the show.
  if (argc != 2) return false;
  const std::string_view option = argv[1];
  if (option == "--version") {
    pc::console::WriteLn(kShowTitle);
    return true;
  }
  if (option != "--help" && option != "-h") return false;
  pc::console::WriteLn(kShowTitle);
  pc::console::WriteLn();
  pc::console::WriteLn("Usage: SHOWCASE [--help | --version]");
  pc::console::WriteLn();
  pc::console::WriteLn("Runs the kit's self-running demonstration (about 45 seconds) in a window.");
  pc::console::WriteLn("Any key ends it early; so does closing the window.");
  pc::console::WriteLn("VEK2_VIDEO=headless runs it without a window, in virtual time.");
  return true;
}

}  // namespace

int ShowcaseMain(int argc, char** argv) {
  if (AnsweredOption(argc, argv)) return 0;
  static Show show;
  VekTextInit();
  // Must come before StartShow, whose Init calls draw the random star places and line ends.
  pc::Randomize();
  if (!StartShow(show)) {
    // Still in text mode: nothing to close.
    vek2::FatalErrorInTextMode("Not enough memory",
                               "Sorry, you don't have enough memory to run this demo.");
  }
  RunFrames(show);
  EndShow();
  return 0;
}
