/*
 * Checks the machine as a whole: its settings from the environment, the exit status Run makes of a
 * program's end, the text of its messages and what a power-on resets. A bad setting prints its
 * message to stderr and throws pc::ProgramExit with a status. Tests that call the machine directly
 * catch that exception themselves, while Run turns it into its return value. The VEK2_* variables
 * belong to the whole process, so each test that uses them holds an Environment for as long as it
 * needs them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "headless.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/vga.h"

namespace {

// Sets VEK2_* variables for one test and clears them again.
class Environment {
 public:
  ~Environment() {
    for (const char* name : kNames) ::unsetenv(name);
  }
  void Set(const char* name, const char* value) { ::setenv(name, value, 1); }
  // Only names listed here are cleared, so a variable set by a test but missing from the list
  // would leak into later tests.
  static constexpr const char* kNames[] = {"VEK2_VIDEO", "VEK2_SCRIPT", "VEK2_SEED", "VEK2_HEAP",
                                           "VEK2_RECORD", "VEK2_TEXT_DUMP", "VEK2_SCALE",
                                           "VEK2_FULLSCREEN", "VEK2_ASPECT", "VEK2_FAIL_WRITE"};
  // Clears on entry too, because the shell that started the tests may have set some of these.
  Environment() {
    for (const char* name : kNames) ::unsetenv(name);
  }
};

TEST(ConfigTest, DefaultsWithoutVariables) {
  Environment env;
  pc::MachineConfig config = pc::ConfigFromEnvironment();
  EXPECT_EQ(config.video, pc::Video::window);
  EXPECT_EQ(config.heap_size, 655360u);
  EXPECT_FALSE(config.seed.has_value());
  EXPECT_EQ(config.scale, 3);
  EXPECT_TRUE(config.aspect);
  EXPECT_FALSE(config.fullscreen);
}

TEST(ConfigTest, ReadsEveryVariable) {
  Environment env;
  env.Set("VEK2_VIDEO", "headless");
  // The largest seed, 2^32 - 1; the test of bad values tries the next number up, 4294967296, and
  // expects a refusal.
  env.Set("VEK2_SEED", "4294967295");
  env.Set("VEK2_HEAP", "200000");
  env.Set("VEK2_RECORD", "out.gif");
  env.Set("VEK2_TEXT_DUMP", "screen.txt");
  env.Set("VEK2_SCALE", "2");
  env.Set("VEK2_FULLSCREEN", "1");
  env.Set("VEK2_ASPECT", "0");
  env.Set("VEK2_FAIL_WRITE", "3");
  pc::MachineConfig config = pc::ConfigFromEnvironment();
  EXPECT_EQ(config.video, pc::Video::headless);
  // The seed is optional, and an empty one compares unequal to any number, so this also checks
  // that it was set.
  EXPECT_EQ(config.seed, 4294967295u);
  EXPECT_EQ(config.heap_size, 200000u);
  EXPECT_EQ(config.record_path, "out.gif");
  EXPECT_EQ(config.text_dump_path, "screen.txt");
  EXPECT_EQ(config.scale, 2);
  EXPECT_TRUE(config.fullscreen);
  EXPECT_FALSE(config.aspect);
  EXPECT_EQ(config.fail_write, 3);
}

TEST(ConfigTest, ABadValueEndsWithAMessageAndStatusOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"VEK2_VIDEO", "sdl"},      {"VEK2_SEED", "-1"},          {"VEK2_SEED", "4294967296"},
      {"VEK2_HEAP", "640k"},      {"VEK2_SCALE", "0"},          {"VEK2_FULLSCREEN", "yes"},
      {"VEK2_ASPECT", "2"},       {"VEK2_SCRIPT", "/no/such/script"},
  };
  for (auto [name, value] : cases) {
    // Lives for one pass of the loop, so each case sees only its own variable.
    Environment env;
    env.Set(name, value);
    testing::internal::CaptureStderr();
    // Stays -1 if nothing is thrown, so a bad value that is accepted fails the check below.
    int status = -1;
    try {
      pc::ConfigFromEnvironment();
    } catch (const pc::ProgramExit& exit) {
      status = exit.status;
    }
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << name << "=" << value;
    EXPECT_NE(message.find(name), std::string::npos) << message;
  }
}

// Small programs for Run, each ending in its own way: through Exit, by returning, by an exception,
// or with a status that tells whether the machine was powered on.
int exits_with_seven(int, char**) { pc::Exit(7); }
int returns_three(int, char**) { return 3; }
int throws_error(int, char**) { throw std::runtime_error("broken"); }
int needs_power(int, char**) {
  // Run powers the machine on before the program starts.
  return pc::MaxAvail() == 655360u && pc::BiosVideoMode() == pc::kModeText ? 0 : 9;
}

TEST(RunTest, ReturnsTheProgramsStatusOrTheOneGivenToExit) {
  Environment env;
  env.Set("VEK2_VIDEO", "headless");
  // A writable array, since argv holds char* and a string literal can't be one. The null after it
  // ends the list, as main's argv does.
  char name[] = "program";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(pc::Run(1, argv, exits_with_seven), 7);
  EXPECT_EQ(pc::Run(1, argv, returns_three), 3);
  EXPECT_EQ(pc::Run(1, argv, needs_power), 0);
  testing::internal::CaptureStderr();
  // An exception other than ProgramExit becomes status 1, with its text on stderr.
  EXPECT_EQ(pc::Run(1, argv, throws_error), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("broken"), std::string::npos);
}

TEST(RunTest, ABadScriptEndsAtStartWithStatusOne) {
  Environment env;
  std::string path = std::filesystem::temp_directory_path() / "vek2-bad-script.txt";
  std::ofstream(path) << "move 1 1\nfly away\n";
  env.Set("VEK2_VIDEO", "headless");
  env.Set("VEK2_SCRIPT", path.c_str());
  char name[] = "program";
  char* argv[] = {name, nullptr};
  testing::internal::CaptureStderr();
  // The program would have given 3, so a 1 shows that the script decided the outcome.
  EXPECT_EQ(pc::Run(1, argv, returns_three), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("line 2"), std::string::npos);
  std::filesystem::remove(path);
}

TEST(MessageTest, EveryMessageOfTheMachineIsOneLineOfOneForm) {
  struct Case {
    const char* what;
    void (*happen)();
    const char* line;
  };
  const Case cases[] = {
      {"a bad variable",
       [] {
         Environment env;
         env.Set("VEK2_SEED", "-1");
         pc::ConfigFromEnvironment();
       },
       "VEK2: VEK2_SEED=-1 is not a number 0..4294967295\n"},
      {"a bad script line", [] { PowerOnHeadless("idle 1\nfly away\n"); },
       "VEK2: input script line 2: unknown command\n"},
      {"a block freed twice",
       [] {
         PowerOnHeadless();
         void* block = pc::GetMem(16);
         pc::FreeMem(block, 16);
         pc::FreeMem(block, 16);
       },
       "VEK2: FreeMem ignored: the block is already free\n"},
      {"a snapshot that can't be written",
       [] {
         PowerOnHeadless("snap /no/such/folder/shot.png\nidle 1\n");
         // Script steps are taken on ticks, and this key test is the tick that takes the snap
         // step.
         pc::console::KeyPressed();
       },
       "VEK2: cannot write the snapshot /no/such/folder/shot.png (input script line 1): the folder doesn't "
       "exist\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    // A bad variable ends in an exception, while a second FreeMem only prints and goes on. Either
    // is accepted, since the text on stderr is what counts.
    try {
      c.happen();
    } catch (const pc::ProgramExit&) {
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.what;
  }
  pc::PowerOff();
}

TEST(PowerOnTest, ResetsEveryDevice) {
  // Three steps, one for each of the MouseInterrupt calls below. By the third, the close has been
  // requested.
  PowerOnHeadless("mickeys 10 10\nkey a\nclose\n");
  pc::BiosSetVideoMode(pc::kModeGraphics);
  // Sets the red part of colour 0, the first byte of the DAC table, which is checked after the
  // second power-on.
  pc::OutPortB(pc::kDacWriteIndex, 0);
  pc::OutPortB(pc::kDacData, 63);
  pc::console::Write("text");
  pc::MouseRegisters regs;
  regs.AX = pc::kMouseMotion;
  pc::MouseInterrupt(regs);
  pc::MouseInterrupt(regs);
  pc::MouseInterrupt(regs);
  ASSERT_TRUE(pc::CloseRequested());
  ASSERT_NE(pc::GetMem(1000), nullptr);

  // Powers on over the used machine with no PowerOff between, so PowerOn alone has to bring about
  // the reset.
  PowerOnHeadless("idle 1\n");
  EXPECT_FALSE(pc::CloseRequested());
  EXPECT_EQ(pc::BiosVideoMode(), pc::kModeText);
  EXPECT_EQ(pc::DacTable()[0], 0);
  EXPECT_EQ(pc::console::ScreenChar(1, 1), ' ');
  EXPECT_FALSE(pc::console::KeyPressed());  // the key buffer is empty again
  EXPECT_EQ(pc::MemAvail(), 655360u);
  EXPECT_EQ(pc::TheMachine().Now(), 1000u);    // the key test's tick
  regs.AX = pc::kMouseButtons;
  pc::MouseInterrupt(regs);
  EXPECT_EQ(regs.CX, 0);  // the pointer is back at (0, 0)
  EXPECT_EQ(regs.DX, 0);
  pc::PowerOff();
}

TEST(ProgramDirectoryTest, IsTheFolderOfTheRunningExecutable) {
  // The link to the running executable that Linux keeps in /proc; without it read_symlink throws
  // and the test fails.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(pc::ProgramDirectory(), self.parent_path().string());
}

}  // namespace
