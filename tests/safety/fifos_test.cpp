// No writer waits for ever on a FIFO: one that no program reads is refused
// at once with the reason, and a FIFO where a map must first be read (the
// editor's map, the map --tiles adds to) is refused whether anything reads
// it or not. Every run is bounded: a hang ends it by SIGKILL and fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "writers.h"

namespace safety {
namespace {

// env runs this before the program: it kills a run that hangs.
constexpr char kAtMost[] = " timeout -s KILL 20";

struct Case {
  const char* name;
  Program program;
  std::vector<std::string> arguments;
  std::string environment;
  std::string script;  // an input script, kept outside the folder
  const char* fifo;    // made in the folder
  std::string says;
  // The machine's own outputs fail at the end: what the program wrote stays.
  std::vector<std::string> written = {};
};

const Case kCases[] = {
    {"ConverterPalette", Program::imgconv, {"PIC.PCX", "OUT", "OUT.PAL"}, "", "", "OUT.PAL",
     "it is a FIFO that no program reads"},
    {"TilesMap", Program::imgconv, {"--tiles", "4x4", "PIC.PCX", "LEVEL"}, "", "", "LEVEL.VKM",
     "it is a FIFO or a device: a map is read and written back as a file"},
    {"EditorMap", Program::tiledit, {"LEVEL"}, "", "", "LEVEL.VKM",
     "File LEVEL.VKM is a FIFO or a device: a map is read and saved back as a file."},
    {"ExportPicture", Program::tiledit, {"--export", "MAP", "out.png"}, "", "", "out.png",
     "Unable to write out.png: it is a FIFO that no program reads."},
    {"TextDump", Program::imgconv, {"PIC.PCX", "OUT", "OUT.PAL"}, "VEK2_TEXT_DUMP=dump.txt", "", "dump.txt",
     "VEK2: cannot write the text dump dump.txt (VEK2_TEXT_DUMP): it is a FIFO that no program reads",
     {"OUT.VKI", "OUT.PAL"}},
    {"Sound", Program::imgconv, {"PIC.PCX", "OUT", "OUT.PAL"}, "VEK2_AUDIO=sound.wav", "", "sound.wav",
     "VEK2: cannot write the sound sound.wav (VEK2_AUDIO): it is a FIFO that no program reads",
     {"OUT.VKI", "OUT.PAL"}},
    {"Snap", Program::tiledit, {"MAP"}, "", "snap shot.png\n", "shot.png",
     "VEK2: cannot write the snapshot shot.png: it is a FIFO that no program reads"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Fifos : public testing::TestWithParam<Case> {};

TEST_P(Fifos, WithoutAReaderAreRefusedAtOnce) {
  const Case& c = GetParam();
  Sandbox box;
  PutPicture(box);
  WriteFile(box / "MAP.VKM", OldMap());
  ASSERT_EQ(::mkfifo((box / c.fifo).c_str(), 0644), 0);
  const Tree before = Scan(box.work());
  std::string environment = c.environment;
  if (!c.script.empty()) {
    WriteFile(box.root() / "input.script", c.script);
    environment += " VEK2_SCRIPT=" + vek2_test::ShellQuoted((box.root() / "input.script").string());
  }
  vek2_test::HeadlessRun command;
  command.program = c.program == Program::imgconv ? IMGCONV_PATH : TILEDIT_PATH;
  command.arguments = c.arguments;
  command.environment = environment + kAtMost;
  const vek2_test::RunResult run = box.Run(command);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(c.says + "\n"), std::string::npos) << run.output;
  Tree after = Scan(box.work());
  for (const std::string& name : c.written) EXPECT_EQ(after.erase(name), 1u) << name;
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Files, Fifos, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace safety
