// Bevelled panels and push buttons.
#include "tiledit/buttons.h"

#include "kit/text.h"
#include "kit/vek2.h"
#include "tiledit/mouse.h"

uint8_t ShadowColor = 0;
uint8_t FaceColor = 0;
uint8_t LightColor = 0;

namespace {

constexpr uint8_t kCaptionColor = 15;
constexpr uint8_t kCaptionShadow = 8;

// The order of the four edges settles the corners: the bottom edge takes the
// bottom-left corner, the top-right corner stays with the top edge.
void DrawBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t topLeft,
               uint8_t bottomRight) {
  VekLine(x1, y1, x2, y1, topLeft);
  VekLine(x1, y1, x1, y2, topLeft);
  VekLine(x1, y2, x2, y2, bottomRight);
  VekLine(x2, static_cast<int16_t>(y1 + 1), x2, y2, bottomRight);
  VekFilledBox(static_cast<int16_t>(x1 + 1), static_cast<int16_t>(y1 + 1),
               static_cast<int16_t>(x2 - 1), static_cast<int16_t>(y2 - 1), FaceColor, FaceColor);
}

}  // namespace

void ButtonsInit() {
  ShadowColor = kShadowColor;
  FaceColor = kFaceColor;
  LightColor = kLightColor;
}

void DrawPanel(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  DrawBevel(x1, y1, x2, y2, LightColor, ShadowColor);
}

void PushButton::Init(int16_t x, int16_t y, int16_t width, int16_t height,
                      const std::string& caption) {
  X1 = x;
  Y1 = y;
  X2 = static_cast<int16_t>(x + width - 1);
  Y2 = static_cast<int16_t>(y + height - 1);
  Pressed = Held = ClickPending = false;
  Caption = caption;
  Draw();
}

void PushButton::Draw() {
  if (Pressed)
    DrawBevel(X1, Y1, X2, Y2, ShadowColor, LightColor);
  else
    DrawBevel(X1, Y1, X2, Y2, LightColor, ShadowColor);
  // A caption wider than the button starts left of it; it is not cut.
  int tx = X1 + ((X2 - X1 + 1) - static_cast<int>(VekTextWidth(Caption))) / 2;
  int ty = Y1 + ((Y2 - Y1 + 1) - static_cast<int>(VekTextHeight(Caption))) / 2;
  if (Pressed) {
    ++tx;
    ++ty;
  }
  VekWriteShadowed(static_cast<int16_t>(tx), static_cast<int16_t>(ty), kCaptionColor,
                   kCaptionShadow, Caption);
}

bool PushButton::Update() {
  // The one-pixel border counts as outside.
  const bool inside = MouseX > X1 && MouseY > Y1 && MouseX < X2 && MouseY < Y2;
  const bool down = MouseLeft;
  bool changed = false;
  if (inside) {
    if (!Held && down) {
      Pressed = Held = true;
      changed = true;
    }
    if (Held && down && !Pressed) {
      Pressed = true;
      changed = true;
    }
    if (Held && !down) {
      Pressed = Held = false;
      ClickPending = true;
      changed = true;
    }
  } else {
    if (!down && Held) {
      Held = false;
      changed = true;
    }
    if (Pressed) {
      Pressed = false;
      changed = true;
    }
  }
  return changed;
}

bool PushButton::Clicked() {
  const bool clicked = ClickPending;
  ClickPending = false;
  return clicked;
}
