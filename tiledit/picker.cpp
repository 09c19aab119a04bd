// The colour picker: a panel slides into the map view and shows the 256
// colours as a 16 x 16 grid of squares, colour numbers running down the
// columns.
#include "kit/vek2.h"
#include "platform/machine.h"
#include "tiledit/editor.h"
#include "tiledit/keys.h"
#include "tiledit/mouse.h"
#include "tiledit/save_state.h"

namespace {

constexpr int kSquaresLeft = 35;   // colour 0's square
constexpr int kSquaresTop = 5;
constexpr int kSquareSize = 6;
constexpr int kPitch = 7;          // a square and one line of the panel
constexpr int kColumns = 16;       // and as many rows
constexpr int kSquaresRight = kSquaresLeft + (kColumns - 1) * kPitch + kSquareSize - 1;
constexpr int kSquaresBottom = kSquaresTop + (kColumns - 1) * kPitch + kSquareSize - 1;
constexpr uint8_t kLeftFrame = 15;
constexpr uint8_t kRightFrame = 14;
constexpr uint8_t kNoFrame = kFaceColor;  // a frame taken away shows the panel
constexpr int kPanelWidth = 120;
constexpr int kSlideSteps = 120;   // one pixel left and down a step

// The top-left corner of a colour's square; colours run down the columns.
int SquareLeft(int colour) { return kSquaresLeft + kPitch * (colour / kColumns); }
int SquareTop(int colour) { return kSquaresTop + kPitch * (colour % kColumns); }

void DrawSquare(int colour) {
  const int x = SquareLeft(colour), y = SquareTop(colour);
  VekFilledBox(I16(x), I16(y), I16(x + kSquareSize - 1), I16(y + kSquareSize - 1),
               static_cast<uint8_t>(colour), static_cast<uint8_t>(colour));
}

// The frame lies one pixel around the square, on the lines it shares with
// its neighbours' frames.
void DrawFrame(uint8_t colour, uint8_t frame) {
  const int x = SquareLeft(colour), y = SquareTop(colour);
  VekBox(I16(x - 1), I16(y - 1), I16(x + kSquareSize), I16(y + kSquareSize), frame);
}

bool OnSquare() {
  return MouseX >= kSquaresLeft && MouseX <= kSquaresRight && MouseY >= kSquaresTop &&
         MouseY <= kSquaresBottom && (MouseX - kSquaresLeft) % kPitch < kSquareSize &&
         (MouseY - kSquaresTop) % kPitch < kSquareSize;
}

uint8_t ColourUnderMouse() {
  return static_cast<uint8_t>(((MouseX - kSquaresLeft) / kPitch) * kColumns +
                              (MouseY - kSquaresTop) / kPitch);
}

void Choose(uint8_t& colour, uint8_t frame, const ScreenRect& swatch) {
  HidePointer();
  DrawFrame(colour, kNoFrame);
  colour = ColourUnderMouse();
  DrawFrame(colour, frame);
  DrawSwatch(swatch, colour);
  ShowPointer();
}

}  // namespace

bool PickColors() {
  HidePointer();
  VekSetClip(0, 0, kViewRight, kViewBottom);
  // The panel starts above the map view's top-right corner and ends at
  // (30, 0) to (149, 120).
  for (int i = 1; i <= kSlideSteps; ++i) {
    const int left = kViewRight + 1 - i;
    DrawPanel(I16(left), I16(i - kSlideSteps), I16(left + kPanelWidth - 1), I16(i));
  }
  for (int colour = 0; colour < kColumns * kColumns; ++colour) DrawSquare(colour);
  DrawFrame(LeftColor, kLeftFrame);
  DrawFrame(RightColor, kRightFrame);
  VekSetClip(0, 0, kScreenRight, kScreenBottom);
  OkButton.Draw();
  ShowPointer();
  do {
    MousePoll();
    UpdateSaveNotice();
    if (CloseConfirmed()) return false;
    DropWaitingKeys();  // the editor's keys don't reach through the picker
    if (OkButton.Update()) {
      HidePointer();
      OkButton.Draw();
      ShowPointer();
    }
    // The choice follows the pointer while a button is held.
    if (MouseLeft && OnSquare()) Choose(LeftColor, kLeftFrame, kLeftSwatch);
    if (MouseRight && OnSquare()) Choose(RightColor, kRightFrame, kRightSwatch);
  } while (!OkButton.Clicked());
  DrawMapView();
  HidePointer();
  DrawToolPanel();
  ShowPointer();
  return true;
}
