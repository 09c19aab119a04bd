// What the editor checks before its first question: a display to open its
// window on, and the pointer picture.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// Runs the editor on a terminal of its own (a pseudo-terminal) and gives
// back everything it wrote there.
std::string OnATerminal(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                        int& status) {
  int terminal = -1;
  pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::setenv("VEK2_VIDEO", "headless", 1);
    std::vector<char*> argv = {const_cast<char*>(TILEDIT_BIN)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(TILEDIT_BIN, argv.data());
    ::_exit(127);
  }
  std::string out;
  char buffer[512];
  ssize_t got;
  while ((got = ::read(terminal, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
  ::close(terminal);
  ::waitpid(child, &status, 0);
  return out;
}

TEST(StartupChecksTest, OnATerminalTheErrorReportLeavesTheTerminalInItsOwnColours) {
  vek2_test::TempFolder folder;
  int status = 0;
  const std::string out = OnATerminal(folder.path(), {"MAP", "NOPAL"}, status);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 1) << out;
  EXPECT_NE(out.find("\x1b[0;97;44m"), std::string::npos) << "the white on blue bar";
  // Everything else in the terminal's own colours, never forced to black,
  // and those colours are where the program left the terminal.
  EXPECT_EQ(out.find("40m"), std::string::npos) << out;
  const size_t last_colours = out.rfind("\x1b[0");
  ASSERT_NE(last_colours, std::string::npos);
  EXPECT_EQ(out.compare(last_colours, 4, "\x1b[0m"), 0) << out.substr(last_colours);
  EXPECT_NE(out.find("File NOPAL doesn't exist.", last_colours), std::string::npos) << out;
}

}  // namespace
