// The demonstration: start-up, one frame, the frame loop and the ending.
//
// What a frame shows is decided by windows of the frame counter (1 in the
// first frame):
//   1..2499     top scroller (follows the clip rectangle in 1401..1449 and
//               1801..1848)
//   501..569    background colour 9 fades to black
//   from 571    star field (its colours brighten in 641..699)
//   805..1199   "Star count" blinking, five frames on and five off
//   from 1401   yellow outline on the clip rectangle, which shrinks in
//               1401..1449 and grows again in 1801..1848
//   from 2001   seven bouncing lines
//   from 2501   middle scroller with the free-memory text
//   3000        colours captured; 3001..3070 they fade, one step a frame
#pragma once

#include <array>
#include <cstdint>

#include "showcase/bouncing_line.h"
#include "showcase/colours.h"
#include "showcase/star_field.h"
#include "showcase/text_scroller.h"

constexpr int32_t kLastFrame = 3070;
constexpr int kFadeSteps = 63;

struct Show {
  TextScroller TopScroller;
  TextScroller MiddleScroller;
  StarField Stars;
  std::array<BouncingLine, kTrailRampCount> Lines;
  int32_t Frame = 0;      // the frame being drawn, from 1
  int16_t ClipInset = 0;  // the clip rectangle's distance from the page edges
  uint8_t Red9 = 0, Green9 = 0, Blue9 = 0;  // colour 9 as it fades
  uint8_t Level16 = 0, Level17 = 0, Level18 = 0;  // grey of the star layers
};

// Opens the kit with two pages and sets up every object, the colours and
// page 1 for drawing. False, with the kit still closed, when memory is short.
bool StartShow(Show& show);

// Draws the next frame into page 1 and makes its colour changes; the frame
// counter grows by one. Neither waits for the retrace nor shows the page,
// except that the palette routines of frames 3000 on wait for one of their
// own.
void DrawFrame(Show& show);

// Waits for the start of the next retrace and copies page 1 to the screen.
void PresentFrame();

// Frames until a key is pressed, the window is closed or the last frame has
// been shown.
void RunFrames(Show& show);

// Throws away waiting keys, fades the colours on screen to black in 63
// steps and returns to text mode.
void EndShow();

// The program: the show, or the memory report with exit status 1.
int ShowcaseMain(int argc, char** argv);
