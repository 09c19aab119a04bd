// Push buttons following the mouse, and the bevelled panel.
#include <gtest/gtest.h>

#include <vector>

#include "kit/text.h"
#include "kit/vek2.h"
#include "tiledit/buttons.h"
#include "tiledit/mouse.h"
#include "tiledit_fixture.h"

namespace {

using tiledit_test::EditorUnitTest;

// The button covers (10, 10) to (29, 19); its outline counts as outside.
constexpr int16_t kInX = 15, kInY = 15;
constexpr int16_t kOutX = 50, kOutY = 50;

// A mouse state to set before one Update, then what Update must return and what Pressed and Held
// must be after it. Dragging out with the left button down clears Pressed but keeps Held, so the
// release outside still counts as a change.
struct Step {
  int16_t x, y;
  bool down;
  bool changed, pressed, held;
};

// The steps run in order on one button, each starting from the state the last one left; clicked is
// the answer expected after the final step.
struct ButtonCase {
  const char* name;
  std::vector<Step> steps;
  bool clicked;
};

TEST_F(EditorUnitTest, PushButtonFollowsTheLeftButton) {
  const std::vector<ButtonCase> cases = {
      {"press and release inside",
       {{kInX, kInY, false, false, false, false},
        {kInX, kInY, true, true, true, true},
        {kInX, kInY, true, false, true, true},
        {kInX, kInY, false, true, false, false}},
       true},
      {"press inside, release outside",
       {{kInX, kInY, true, true, true, true},
        {kOutX, kOutY, true, true, false, true},
        {kOutX, kOutY, false, true, false, false}},
       false},
      {"out and back in before the release",
       {{kInX, kInY, true, true, true, true},
        {kOutX, kOutY, true, true, false, true},
        {kInX, kInY, true, true, true, true},
        {kInX, kInY, false, true, false, false}},
       true},
      {"moving on with the button already down presses it",
       {{kOutX, kOutY, true, false, false, false},
        {kInX, kInY, true, true, true, true},
        {kInX, kInY, false, true, false, false}},
       true},
      {"left outline", {{10, kInY, true, false, false, false}}, false},
      {"right outline", {{29, kInY, true, false, false, false}}, false},
      {"top outline", {{kInX, 10, true, false, false, false}}, false},
      {"bottom outline", {{kInX, 19, true, false, false, false}}, false},
      {"just inside the corner",
       {{11, 11, true, true, true, true}, {28, 18, false, true, false, false}},
       true},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    PushButton button;
    // The last two numbers are a width and a height, so the outline ends at column 10 + 20 - 1 =
    // 29 and row 10 + 10 - 1 = 19. Presses take from (11, 11) to (28, 18), the two points of the
    // last case.
    button.Init(10, 10, 20, 10, "Ok");
    int stepNumber = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE(stepNumber++);
      MouseX = s.x;
      MouseY = s.y;
      MouseLeft = s.down;
      EXPECT_EQ(button.Update(), s.changed);
      EXPECT_EQ(button.Pressed, s.pressed);
      EXPECT_EQ(button.Held, s.held);
    }
    EXPECT_EQ(button.Clicked(), c.clicked);
    EXPECT_FALSE(button.Clicked());  // a click is reported once
  }
}

// The pointer is inside the button, so only the choice of mouse button can keep it from being
// pressed. MouseLeft isn't set here and has to be up already.
TEST_F(EditorUnitTest, RightButtonDoesNotPressAButton) {
  PushButton button;
  button.Init(10, 10, 20, 10, "");
  MouseX = kInX;
  MouseY = kInY;
  MouseRight = true;
  EXPECT_FALSE(button.Update());
  EXPECT_FALSE(button.Pressed);
}

TEST_F(EditorUnitTest, PanelAndButtonBevelsSettleTheirCorners) {
  VekClear(0);
  // Unlike Init, DrawPanel takes two opposite corners, both part of the panel: column 30 is still
  // shadow and column 31 is background.
  DrawPanel(10, 10, 30, 20);
  const uint8_t* page = CurrentPageBase;
  auto at = [&](int x, int y) { return page[y * 320 + x]; };
  EXPECT_EQ(at(10, 10), LightColor);
  EXPECT_EQ(at(30, 10), LightColor);   // top-right stays light
  EXPECT_EQ(at(10, 20), ShadowColor);  // bottom edge takes the bottom-left
  EXPECT_EQ(at(30, 20), ShadowColor);
  EXPECT_EQ(at(30, 11), ShadowColor);
  EXPECT_EQ(at(20, 15), FaceColor);
  EXPECT_EQ(at(31, 15), 0);

  PushButton button;
  // Covers columns 40 to 60 and rows 10 to 20.
  button.Init(40, 10, 21, 11, "");
  // Set by hand, without an Update, to draw the pressed look. Light and shadow trade places, but
  // the top-right corner still goes with the top edge and the bottom-left with the bottom edge.
  button.Pressed = true;
  button.Draw();
  EXPECT_EQ(at(40, 10), ShadowColor);
  EXPECT_EQ(at(60, 10), ShadowColor);
  EXPECT_EQ(at(40, 20), LightColor);
  EXPECT_EQ(at(50, 15), FaceColor);  // no caption, no text
}

// Where the caption's first ink lands, for a caption and a button width.
int CaptionLeft(const std::string& caption, int16_t width, bool pressed) {
  VekClear(0);
  PushButton button;
  button.Init(100, 50, width, 12, caption);
  button.Pressed = pressed;
  button.Draw();
  // Going column by column makes the first hit the leftmost ink. The search covers the full screen
  // width because a wide caption starts left of its button, and it relies on the bevel not being
  // drawn in colour 15.
  for (int x = 0; x < 320; ++x)
    for (int y = 50; y < 62; ++y)
      if (CurrentPageBase[y * 320 + x] == 15) return x;
  return -1;
}

TEST_F(EditorUnitTest, CaptionIsCentredAndNotCutAtTheEdges) {
  const std::string wide = "WWWWW";  // wider than a 15-pixel button
  const int textWidth = VekTextWidth(wide);
  ASSERT_GT(textWidth, 15);
  // The offset is negative here: a text 41 pixels wide would start at 100 + (15 - 41) / 2 = 87,
  // left of the button. The sum holds only if the first letter has ink in its leftmost column.
  EXPECT_EQ(CaptionLeft(wide, 15, false), 100 + (15 - textWidth) / 2);
  // Comparing two drawings of the same caption cancels out any blank columns before its first ink,
  // leaving just the one-pixel shift to the right of a pressed button.
  EXPECT_EQ(CaptionLeft("Ok", 35, true), CaptionLeft("Ok", 35, false) + 1);
}

}  // namespace
