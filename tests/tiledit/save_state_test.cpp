// What the user sees of saving: the unsaved mark in the window title, which
// follows the edits, saves and undo; and a failed save's reason in the
// button bar for a few seconds, after which the bar is as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/files.h"
#include "platform/window_title.h"
#include "raw_screen.h"
#include "tiledit/editor.h"
#include "tiledit_fixture.h"

namespace {

using namespace tiledit_test;

// Pixel (0, 0) of the tile in the left colour (1), then in the right one (0).
constexpr char kPaintCell[] = "move 157 7\npress left\nrelease left\n";
constexpr char kEraseCell[] = "move 157 7\npress right\nrelease right\n";
constexpr char kAtSave[] = "move 107 190\n";
constexpr char kClick[] = "press left\nrelease left\n";
constexpr char kUndo[] = "down lctrl\nkey z\nup lctrl\n";

class SaveStateTest : public ::testing::Test {
 protected:
  // Edits a new map of 10 x 8 cells of 4 x 4 pixels, saved as MAP.VKM, until
  // the script ends; failWrite makes that block write of the run fail.
  void Edit(const std::string& script, int failWrite = 0) {
    StartEditorUnits(script);
    Map.Init(0, 0, 200, 180);
    Map.Setup(10, 8, 4, 4);
    ASSERT_TRUE(VekGetImage(Map.Tiles[0], 0, 0, 3, 3, true));
    Map.TileCount = 1;
    ASSERT_TRUE(VekGetImage(CopyTile, 0, 0, 3, 3, true));
    MapFile = folder_ / "MAP.VKM";
    pc::FailNthWrite(failWrite);
    EditLoop();
    VekClose();
  }
  vek2_test::RawScreen Raw(const std::string& name) { return vek2_test::ReadRawScreen(folder_ / name); }
  std::string Capture(const std::string& name) { return "raw " + (folder_ / name) + "\n"; }
  TempFolder folder_;
};

TEST_F(SaveStateTest, TheTitleMarksChangesThatAreNotSaved) {
  const struct {
    const char* name;
    std::string script;
    int failWrite;
    bool unsaved;
  } kCases[] = {
      {"Untouched", "idle 5\n", 0, false},
      {"Painted", kPaintCell, 0, true},
      {"PaintedAndSaved", std::string(kPaintCell) + kAtSave + kClick, 0, false},
      {"SavedThenPaintedAgain", std::string(kPaintCell) + kAtSave + kClick + kEraseCell, 0, true},
      {"SaveFailed", std::string(kPaintCell) + kAtSave + kClick, 1, true},
      {"PaintUndone", std::string(kPaintCell) + kUndo, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Edit(c.script, c.failWrite);
    EXPECT_EQ(pc::WindowTitle(), folder_ / (c.unsaved ? "MAP.VKM *" : "MAP.VKM"));
  }
}

// The screen right after the click on "Save" is the screen before it, but
// for the notice when the save failed; some seconds later it is the screen
// before it again, pixel for pixel.
TEST_F(SaveStateTest, AFailedSaveSaysWhyInTheButtonBarForAWhile) {
  // The capture before the click is the run's first two block writes.
  for (int failWrite : {0, 3}) {
    SCOPED_TRACE(failWrite ? "the save fails" : "the save succeeds");
    Edit(std::string(kPaintCell) + kAtSave + "idle 2\n" + Capture("before") + kClick + "idle 2\n" +
             Capture("shown") + "idle 4100\n" + Capture("after"),
         failWrite);
    const vek2_test::RawScreen before = Raw("before");
    const vek2_test::RawScreen shown = Raw("shown");
    const vek2_test::RawScreen after = Raw("after");
    ASSERT_TRUE(before.loaded() && shown.loaded() && after.loaded());
    EXPECT_EQ(after.pixels, before.pixels);

    // The notice drawn by the kit over the screen as it was.
    VekOpen(2);
    VekSelPage(1);
    std::memcpy(Pages[1], before.pixels.data(), kPageSize);
    if (failWrite) {
      VekWriteShadowed(132, 181, 15, 8, "Map not saved:");
      VekWriteShadowed(132, 190, 15, 8, "the disk is full");
    }
    EXPECT_EQ(shown.pixels, std::vector<uint8_t>(Pages[1], Pages[1] + kPageSize));
    VekClose();
  }
}

// A close asks first when there are changes not saved: the first one only
// shows a notice, a second one while it shows ends the editor. Whether the
// editor still ran afterwards shows in the file a later "s" saves.
TEST_F(SaveStateTest, ACloseWithChangesNotSavedAsksForASecondOne) {
  constexpr char kSwatches[] = "move 200 154\npress left\nrelease left\n";
  constexpr char kOk[] = "move 90 125\npress left\nrelease left\n";
  const std::string close = "close\nidle 2\n";
  const std::string save = "key s\nidle 2\n";
  const std::string paint = kPaintCell;
  const struct {
    const char* name;
    std::string script;
    bool stillEditing;
  } kCases[] = {
      {"NothingToSave", close + save, false},
      {"OneClose", paint + close + save, true},
      {"TwoCloses", paint + close + close + save, false},
      {"SecondCloseAfterTheNotice", paint + close + "idle 4100\n" + close + save, true},
      {"OneCloseInThePicker", paint + kSwatches + close + kOk + save, true},
      {"TwoClosesInThePicker", paint + kSwatches + close + close + kOk + save, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder_ / "MAP.VKM");
    Edit(c.script);
    EXPECT_EQ(std::filesystem::exists(folder_ / "MAP.VKM"), c.stillEditing);
  }
}

// The notice is the failed save's, in its place and for as long, and the
// end of the script after it quits at once.
TEST_F(SaveStateTest, TheCloseNoticeShowsBesideSaveForAWhile) {
  Edit(std::string(kPaintCell) + "move 60 100\nidle 2\n" + Capture("before") + "close\nidle 2\n" +
       Capture("shown") + "idle 4100\n" + Capture("after"));
  const vek2_test::RawScreen before = Raw("before");
  const vek2_test::RawScreen shown = Raw("shown");
  const vek2_test::RawScreen after = Raw("after");
  ASSERT_TRUE(before.loaded() && shown.loaded() && after.loaded());
  EXPECT_EQ(after.pixels, before.pixels);
  EXPECT_EQ(pc::WindowTitle(), folder_ / "MAP.VKM *");
  VekOpen(2);
  VekSelPage(1);
  std::memcpy(Pages[1], before.pixels.data(), kPageSize);
  VekWriteShadowed(132, 181, 15, 8, "Not saved: close again to quit");
  EXPECT_EQ(shown.pixels, std::vector<uint8_t>(Pages[1], Pages[1] + kPageSize));
  VekClose();
}

}  // namespace
