// The colour picker: a panel slides into the map view and shows the 256
// colours as a 16 x 16 grid of squares, colour numbers running down the
// columns.
#include "kit/vek2.h"
#include "platform/machine.h"
#include "tiledit/editor.h"
#include "tiledit/mouse.h"

namespace {

constexpr int kSquaresLeft = 35;
constexpr int kSquaresTop = 5;
constexpr int kPitch = 7;          // a 6-pixel square and one line of the panel
constexpr int kSquaresRight = 145;
constexpr int kSquaresBottom = 115;
constexpr uint8_t kLeftFrame = 15;
constexpr uint8_t kRightFrame = 14;
constexpr uint8_t kNoFrame = 197;  // the panel's face
constexpr int kSlideSteps = 120;

int16_t I16(int value) { return static_cast<int16_t>(value); }

void DrawSquare(int colour) {
  const int c = colour / 16, r = colour % 16;
  VekFilledBox(I16(35 + kPitch * c), I16(5 + kPitch * r), I16(40 + kPitch * c),
               I16(10 + kPitch * r), static_cast<uint8_t>(colour), static_cast<uint8_t>(colour));
}

void DrawFrame(uint8_t colour, uint8_t frame) {
  const int c = colour / 16, r = colour % 16;
  VekBox(I16(34 + kPitch * c), I16(4 + kPitch * r), I16(41 + kPitch * c), I16(11 + kPitch * r),
         frame);
}

bool OnSquare() {
  return MouseX >= kSquaresLeft && MouseX <= kSquaresRight && MouseY >= kSquaresTop &&
         MouseY <= kSquaresBottom && (MouseX - kSquaresLeft) % kPitch < 6 &&
         (MouseY - kSquaresTop) % kPitch < 6;
}

uint8_t ColourUnderMouse() {
  return static_cast<uint8_t>(((MouseX - kSquaresLeft) / kPitch) * 16 +
                              (MouseY - kSquaresTop) / kPitch);
}

void Choose(uint8_t& colour, uint8_t frame, int16_t swatchLeft, int16_t swatchRight) {
  HidePointer();
  DrawFrame(colour, kNoFrame);
  colour = ColourUnderMouse();
  DrawFrame(colour, frame);
  VekFilledBox(swatchLeft, 150, swatchRight, 158, 15, colour);
  ShowPointer();
}

}  // namespace

bool PickColors() {
  HidePointer();
  VekSetClip(0, 0, 149, 179);
  for (int i = 1; i <= kSlideSteps; ++i) DrawPanel(I16(150 - i), I16(i - 120), I16(269 - i), I16(i));
  for (int colour = 0; colour < 256; ++colour) DrawSquare(colour);
  DrawFrame(LeftColor, kLeftFrame);
  DrawFrame(RightColor, kRightFrame);
  VekSetClip(0, 0, 319, 199);
  OkButton.Draw();
  ShowPointer();
  do {
    MousePoll();
    if (pc::CloseRequested()) return false;
    if (OkButton.Update()) {
      HidePointer();
      OkButton.Draw();
      ShowPointer();
    }
    // The choice follows the pointer while a button is held.
    if (MouseLeft && OnSquare()) Choose(LeftColor, kLeftFrame, 155, 230);
    if (MouseRight && OnSquare()) Choose(RightColor, kRightFrame, 235, 310);
  } while (!OkButton.Clicked());
  DrawMapView();
  HidePointer();
  DrawToolPanel();
  ShowPointer();
  return true;
}
