// The button unit: raised, bevelled panels and push buttons with a caption
// that follow the mouse and report a click when released over them.
#pragma once

#include <cstdint>
#include <string>

// The colours ButtonsInit sets.
constexpr uint8_t kShadowColor = 133;
constexpr uint8_t kFaceColor = 197;
constexpr uint8_t kLightColor = 245;

extern uint8_t ShadowColor;  // dark bevel edges
extern uint8_t FaceColor;    // face of panels and buttons
extern uint8_t LightColor;   // light bevel edges

void ButtonsInit();  // sets the three colours (done at start-up)

// A raised panel without caption, corners inclusive.
void DrawPanel(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

struct PushButton {
  int16_t X1 = 0;
  int16_t Y1 = 0;
  int16_t X2 = 0;
  int16_t Y2 = 0;
  std::string Caption;
  bool Pressed = false;       // drawn sunken
  bool Held = false;          // left button went down over it, not yet released
  bool ClickPending = false;  // a click not asked for yet

  // Sets the button up and draws it at once, raised, on the current page.
  void Init(int16_t x, int16_t y, int16_t width, int16_t height, const std::string& caption);
  void Draw();
  bool Update();   // follows the mouse; true when the state changed
  bool Clicked();  // each click is reported once
};
