// The unsaved mark in the window title follows undo and redo: the editor run
// in this process on a loaded map, with an input script, and its last title
// read from the machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/window_title.h"
#include "program_runner.h"
#include "tiledit/editor.h"
#include "tiledit/startup.h"
#include "tiledit_fixture.h"

namespace {

using namespace tiledit_test;

TEST(UnsavedMark, FollowsUndoAndRedoAcrossASave) {
  const std::string paint = "move 20 20\npress left\nrelease left\n";  // tile 1 on tile 0
  const std::string save = "key s\n";
  const std::string undo = "down lctrl\nkey z\nup lctrl\n";
  const std::string redo = "down lctrl\nkey y\nup lctrl\n";
  struct Case {
    const char* name;
    std::string script;
    bool unsaved;
  };
  const std::vector<Case> cases = {
      {"a change", paint, true},
      {"saved", paint + save, false},
      {"undone after the save", paint + save + undo, true},
      {"redone to the saved map", paint + save + undo + redo, false},
      {"undone to the map as loaded", paint + undo, false},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder.Name("M.VKM"), MapFileBytes(2, 10, 8, 16, 16, 3));
    pc::MachineConfig config;
    config.video = pc::Video::headless;
    config.script_text = "key +\n" + c.script + "idle 2\n";
    pc::PowerOn(config);
    std::string map = folder.Name("M.VKM");
    char program[] = "tiledit";
    char* argv[] = {program, map.data(), nullptr};
    ASSERT_EQ(TileditMain(2, argv), 0);
    const std::string title = pc::WindowTitle();
    EXPECT_EQ(title.ends_with(" *"), c.unsaved) << title;
    EXPECT_NE(title.find("M.VKM"), std::string::npos) << title;
  }
  pc::PowerOff();
}

}  // namespace
