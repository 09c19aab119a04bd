// The mouse unit's own position and its save-under pointer on page 0.
#include <gtest/gtest.h>

#include <vector>

#include "kit/vek2.h"
#include "tiledit/mouse.h"
#include "tiledit_fixture.h"

namespace {

using tiledit_test::EditorUnitTest;
using tiledit_test::PageCopy;
using tiledit_test::StartEditorUnits;
using tiledit_test::WriteBytes;

constexpr uint8_t kInk = 9;
constexpr uint8_t kBackground = 50;

// A 4 x 3 pointer of colour 9 with one transparent pixel at (1, 0).
class PointerTest : public EditorUnitTest {
 protected:
  void LoadTestPointer() {
    std::vector<uint8_t> file = {4, 0, 3, 0};
    for (int i = 0; i < 12; ++i) file.push_back(i == 1 ? 0 : kInk);
    WriteBytes(folder_.Name("PTR.VKI"), file);
    ASSERT_TRUE(LoadPointer(folder_.Name("PTR.VKI"), 0, 0));
  }
  static uint8_t Screen(int x, int y) { return Pages[0][y * 320 + x]; }
};

TEST_F(PointerTest, ShowTwiceDrawsOnceAndHideRestores) {
  VekSelPage(0);
  VekClear(kBackground);
  LoadTestPointer();
  MouseX = 10;
  MouseY = 20;
  ShowPointer();
  EXPECT_EQ(Screen(10, 20), kInk);
  EXPECT_EQ(Screen(11, 20), kBackground);  // colour 0 is transparent
  EXPECT_EQ(Screen(13, 22), kInk);
  ShowPointer();  // a second capture would take the pointer for background
  HidePointer();
  HidePointer();
  EXPECT_EQ(PageCopy(0), std::vector<uint8_t>(kPageSize, kBackground));
}

TEST_F(PointerTest, AtTheBottomRightCornerOnlyThePointersCornerShows) {
  VekSelPage(0);
  for (int i = 0; i < kPageSize; ++i) Pages[0][i] = static_cast<uint8_t>(i * 7 + 1);
  const std::vector<uint8_t> before = PageCopy(0);
  LoadTestPointer();
  MouseX = 319;
  MouseY = 199;
  ShowPointer();
  std::vector<uint8_t> expected = before;
  expected[kPageSize - 1] = kInk;
  EXPECT_EQ(PageCopy(0), expected);
  HidePointer();
  EXPECT_EQ(PageCopy(0), before);
}

TEST_F(PointerTest, PointerRoutinesDrawOnTheScreenAndKeepTheSelectedPage) {
  StartEditorUnits("mickeys 20 30\n");
  VekSelPage(0);
  VekClear(kBackground);
  VekSelPage(1);
  VekClear(0);
  LoadTestPointer();
  ShowPointer();
  EXPECT_EQ(VekGetPage(), 1);
  EXPECT_EQ(Screen(0, 0), kInk);
  MousePoll();  // moves to (20, 30)
  EXPECT_EQ(VekGetPage(), 1);
  EXPECT_EQ(Screen(0, 0), kBackground);
  EXPECT_EQ(Screen(20, 30), kInk);
  HidePointer();
  EXPECT_EQ(VekGetPage(), 1);
  EXPECT_EQ(PageCopy(0), std::vector<uint8_t>(kPageSize, kBackground));
  EXPECT_EQ(PageCopy(1), std::vector<uint8_t>(kPageSize, 0));
}

// A poll that reads no motion leaves the pointer alone: a restore would put
// the stale background back over what was drawn since, buttons or not.
TEST_F(PointerTest, PollWithoutMotionDoesNotRedrawThePointer) {
  StartEditorUnits("press left\nidle 1\nrelease left\nmickeys 1 0\n");
  VekSelPage(0);
  VekClear(kBackground);
  LoadTestPointer();
  ShowPointer();
  Pages[0][1] = 77;  // drawn under the transparent pixel while shown
  for (int poll = 0; poll < 3; ++poll) {
    SCOPED_TRACE(poll);
    MousePoll();
    EXPECT_EQ(Screen(1, 0), 77);
    EXPECT_EQ(Screen(0, 0), kInk);
  }
  MousePoll();  // one mickey right: the pointer moves, restoring its old place
  EXPECT_EQ(Screen(0, 0), kBackground);
  EXPECT_EQ(Screen(1, 0), kInk);
  EXPECT_EQ(Screen(2, 0), kBackground);
}

struct PollExpectation {
  int16_t x, y;
  bool left, right, middle;
};

TEST(MousePoll, ClampsAfterEachMotionAndReadsTheButtonsEveryPoll) {
  StartEditorUnits(
      "mickeys 400 0\n"
      "mickeys -1 0\n"
      "mickeys 0 -5\n"
      "press left\n"
      "mickeys 0 250\n"
      "release left\n"
      "press right\n"
      "press middle\n");
  const std::vector<PollExpectation> polls = {
      {319, 0, false, false, false}, {318, 0, false, false, false},
      {318, 0, false, false, false}, {318, 0, true, false, false},
      {318, 199, true, false, false}, {318, 199, false, false, false},
      {318, 199, false, true, false}, {318, 199, false, true, true},
  };
  for (size_t i = 0; i < polls.size(); ++i) {
    SCOPED_TRACE(i);
    MousePoll();
    EXPECT_EQ(MouseX, polls[i].x);
    EXPECT_EQ(MouseY, polls[i].y);
    EXPECT_EQ(MouseLeft, polls[i].left);
    EXPECT_EQ(MouseRight, polls[i].right);
    EXPECT_EQ(MouseMiddle, polls[i].middle);
  }
  VekClose();
}

TEST_F(PointerTest, ResetForgetsThePositionTheButtonsAndThePointer) {
  StartEditorUnits("mickeys 40 30\npress left\npress right\npress middle\n");
  LoadTestPointer();
  for (int i = 0; i < 4; ++i) MousePoll();
  ShowPointer();
  HotX = 2;
  HotY = 1;
  ASSERT_TRUE(MouseLeft && MouseRight && MouseMiddle && PointerVisible && PointerLoaded);
  ASSERT_EQ(MouseX, 40);

  MouseReset();
  EXPECT_EQ(MouseX, 0);
  EXPECT_EQ(MouseY, 0);
  EXPECT_EQ(HotX, 0);
  EXPECT_EQ(HotY, 0);
  EXPECT_FALSE(MouseLeft);
  EXPECT_FALSE(MouseRight);
  EXPECT_FALSE(MouseMiddle);
  EXPECT_FALSE(PointerVisible);
  EXPECT_FALSE(PointerLoaded);
}

TEST_F(PointerTest, PointerThatDoesNotFitTheHeapIsReported) {
  StartEditorUnits("", 128000 + 64);  // the two pages and hardly more
  std::vector<uint8_t> file = {100, 0, 100, 0};
  file.resize(4 + 100 * 100, kInk);
  WriteBytes(folder_.Name("BIG.VKI"), file);
  EXPECT_FALSE(LoadPointer(folder_.Name("BIG.VKI"), 0, 0));
  ShowPointer();  // nothing to draw with: no crash, nothing drawn
  EXPECT_FALSE(PointerVisible);
}

}  // namespace
