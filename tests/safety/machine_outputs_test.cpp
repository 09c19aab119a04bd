// The machine's own outputs (the recording, the sound, the text dump, and
// the input script's snap and raw) are written as the programs' files are:
// whole beside the target, then put in its place. A full disk or a signal
// at any step of the writing leaves the old file; a hard-linked target is
// replaced under its own name only; a failure ends the run with status 1
// and its reason.
#include <gtest/gtest.h>

#include "writers.h"

namespace safety {
namespace {

struct Output {
  const char* name;
  std::string environment;  // how the run is asked for it
  std::string script;       // the editor's input script
  const char* target;
  Bytes old;                // a file of its kind that was there
  std::string what;         // how a failure names it
};

const Bytes kOldGif = "GIF89a an older recording";
const Bytes kOldWav = Bytes("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + "an older sound";

const Output kOutputs[] = {
    {"Recording", "VEK2_RECORD=show.gif", "idle 3\n", "show.gif", kOldGif, "the recording show.gif"},
    {"Sound", "VEK2_AUDIO=sound.wav", "idle 3\n", "sound.wav", kOldWav, "the sound sound.wav"},
    {"TextDump", "VEK2_TEXT_DUMP=dump.txt", "idle 3\n", "dump.txt", "an older dump\n", "the text dump dump.txt"},
    {"Snap", "", "idle 3\nsnap shot.png\n", "shot.png", "\x89PNG\r\n\x1a\n an older snapshot",
     "the snapshot shot.png"},
    {"Raw", "", "idle 3\nraw screen.raw\n", "screen.raw", Bytes(64768, '\x05'), "the screen dump screen.raw"},
};

// The editor opens MAP.VKM, runs the script and quits at its end.
vek2_test::RunResult RunEditor(Sandbox& box, const Output& output, const std::string& more) {
  WriteFile(box.root() / "input.script", output.script);
  vek2_test::HeadlessRun command;
  command.program = TILEDIT_PATH;
  command.arguments = {"MAP"};
  command.environment = output.environment + " VEK2_SCRIPT=" +
                        vek2_test::ShellQuoted((box.root() / "input.script").string()) + " " + more;
  return box.Run(command);
}

void Prepare(Sandbox& box, const Output& output) {
  WriteFile(box / "MAP.VKM", OldMap());
  WriteFile(box / output.target, output.old);
}

void PrintTo(const Output& output, std::ostream* out) { *out << output.name; }

class MachineOutputs : public testing::TestWithParam<Output> {};

TEST_P(MachineOutputs, AFullDiskLeavesTheOldFileAndFailsTheRun) {
  const Output& output = GetParam();
  Sandbox box;
  Prepare(box, output);
  const Tree before = Scan(box.work());
  const vek2_test::RunResult run = RunEditor(box, output, "VEK2_FAIL_WRITE=1");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(output.what), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(": the disk is full\n"), std::string::npos) << run.output;
  EXPECT_EQ(Scan(box.work()), before);
  EXPECT_EQ(Temporaries(box.root()), std::vector<std::string>{});
}

TEST_P(MachineOutputs, AHardLinkedTargetIsReplacedUnderItsNameOnly) {
  const Output& output = GetParam();
  Sandbox box;
  Prepare(box, output);
  fs::create_hard_link(box / output.target, box / "other");
  const vek2_test::RunResult run = RunEditor(box, output, "");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(box / "other"), output.old);
  EXPECT_NE(ReadFile(box / output.target), output.old);
  EXPECT_EQ(fs::hard_link_count(box / output.target), 1u);
}

TEST_P(MachineOutputs, ASignalAtAnyStepLeavesTheOldFileOrTheNew) {
  const Output& output = GetParam();
  Sandbox box;
  Bytes written;
  {
    Sandbox clean;
    Prepare(clean, output);
    ASSERT_EQ(RunEditor(clean, output, "").status, 0);
    written = ReadFile(clean / output.target);
  }
  // Every step at first, then further apart: a recording takes many.
  int step = 1;
  for (;; step += step < 40 ? 1 : step / 4) {
    ASSERT_LT(step, 100000) << "the writing never got to its end";
    SCOPED_TRACE("step " + std::to_string(step));
    Prepare(box, output);
    const vek2_test::RunResult run = RunEditor(box, output, "VEK2_KILL_AT=" + std::to_string(step) + ":TERM");
    const Bytes now = ReadFile(box / output.target);
    EXPECT_TRUE(now == output.old || now == written) << now.size() << " bytes";
    EXPECT_EQ(Temporaries(box.root()), std::vector<std::string>{});
    if (run.status == 0) break;
    EXPECT_EQ(run.signal, SIGTERM) << run.output;
  }
  EXPECT_GT(step, 1) << "the signal never came";
}

INSTANTIATE_TEST_SUITE_P(Files, MachineOutputs, testing::ValuesIn(kOutputs),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace safety

namespace safety {
namespace {

// The machine's outputs are found at start as they are written at the end:
// the folders on the way ignoring case, the file's own name exactly as
// given, beside a file whose name differs in case only.
TEST(MachineOutputNames, AreCheckedAtStartAsTheyAreWritten) {
  Sandbox box;
  PutPicture(box);
  fs::create_directory(box / "out");
  WriteFile(box / "out/dump.txt", "another dump\n");
  const int status = box.Run(IMGCONV_PATH, {"PIC.PCX", "OUT", "OUT.PAL"}, "VEK2_TEXT_DUMP=OUT/DUMP.TXT");
  EXPECT_EQ(status, 0) << box.Output();
  EXPECT_EQ(ReadFile(box / "out/dump.txt"), "another dump\n");
  EXPECT_EQ(ReadFile(box / "out/DUMP.TXT").size(), 25u * 81);
  EXPECT_EQ(ReadFile(box / "out/DUMP.TXT.attr").size(), 25u * 161);
}

}  // namespace
}  // namespace safety
