// The end of a game's input: a game that reads only keys sees the script
// run out through VekCloseRequested, and VEK2_TIMEOUT ends one that never
// looks, with status 1 and one line.
#include <gtest/gtest.h>

#include <string>

#include "headless_run.h"
#include "temp_folder.h"

namespace {

// Each test's script goes into keys.script in its own temporary folder, and KEYS_ONLY_PROGRAM runs
// headless there with VEK2_SCRIPT naming that file. The environment text follows after a space, so
// a test adds VEK2_TIMEOUT to the same run or passes an empty string. The tests then compare the
// exit status and the whole output, so one extra line fails them.
vek2_test::RunResult RunKeysOnly(const std::string& script, const std::string& environment,
                         const std::vector<std::string>& arguments = {}) {
  vek2_test::TempFolder folder;
  vek2_test::WriteText(folder.path() / "keys.script", script);
  vek2_test::HeadlessRun run;
  run.program = KEYS_ONLY_PROGRAM;
  run.arguments = arguments;
  run.folder = folder.path();
  run.environment = "VEK2_SCRIPT=keys.script " + environment;
  return vek2_test::RunHeadless(run);
}

TEST(InputEnd, AGameReadingOnlyKeysEndsWhenTheScriptRunsOut) {
  const vek2_test::RunResult result = RunKeysOnly("idle 30\nkey a\nidle 9\n", "");
  EXPECT_EQ(result.status, 0);
  // The 30 and 9 idle frames and one for the key line make 40.
  EXPECT_EQ(result.output, "frames 40\n");
}

TEST(InputEnd, TheTimeoutEndsARunThatIgnoresTheEnd) {
  const vek2_test::RunResult result = RunKeysOnly("idle 3\n", "VEK2_TIMEOUT=2", {"--ignore-end"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, "VEK2: VEK2_TIMEOUT: 2 seconds of machine time have passed\n");
}

TEST(InputEnd, ATimeoutLongerThanTheRunChangesNothing) {
  const vek2_test::RunResult result = RunKeysOnly("idle 30\n", "VEK2_TIMEOUT=5");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "frames 30\n");
}

TEST(InputEnd, ABadTimeoutIsRefused) {
  // Zero and -3 fall below the range and soon is no number. The script alone would end this run
  // normally, so status 1 shows that the value was refused, not ignored.
  for (const char* value : {"0", "soon", "-3"}) {
    SCOPED_TRACE(value);
    const vek2_test::RunResult result = RunKeysOnly("idle 3\n", std::string("VEK2_TIMEOUT=") + value);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, std::string("VEK2: VEK2_TIMEOUT=") + value + " is not a number of seconds 1..1000000\n");
  }
}

}  // namespace
