// What the editor checks before its first question: a display to open its
// window on, and the pointer picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "headless_run.h"
#include "temp_folder.h"

namespace {

constexpr const char* kAnswers = "20\n15\n16\n16\n";

TEST(StartupChecksTest, WithoutADisplayTheEditorSaysSoBeforeAskingAnything) {
  vek2_test::TempFolder folder;
  vek2_test::HeadlessRun run;
  run.program = TILEDIT_BIN;
  run.arguments = {"NEWMAP"};
  run.folder = folder.path();
  run.input = kAnswers;
  run.unset = {"VEK2_VIDEO", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};  // the window, and no display
  vek2_test::RunResult result = vek2_test::RunHeadless(run);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find("no window can be opened"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("VEK2_VIDEO=headless"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("Width> "), std::string::npos) << result.output;
}

TEST(StartupChecksTest, AMissingPointerPictureIsSaidWithWhereItWasLookedFor) {
  // The program alone in a folder: no ARROW.VKI here nor beside it.
  vek2_test::TempFolder folder;
  const std::filesystem::path program = folder.path() / "tiledit";
  std::filesystem::copy_file(TILEDIT_BIN, program);
  vek2_test::HeadlessRun run;
  run.program = program.string();
  run.arguments = {"NEWMAP"};
  run.folder = folder.path();
  run.input = kAnswers;
  vek2_test::RunResult result = vek2_test::RunHeadless(run);
  EXPECT_EQ(result.status, 1);
  const std::string where = std::filesystem::canonical(folder.path()).string();
  EXPECT_NE(result.output.find("I/O Error"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("File ARROW.VKI not found (looked in " + where + ")."), std::string::npos)
      << result.output;
  EXPECT_EQ(result.output.find("Width> "), std::string::npos) << result.output;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "NEWMAP.VKM"));
}

}  // namespace
