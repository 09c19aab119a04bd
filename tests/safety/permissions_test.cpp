// What file permissions decide, run as a user without privileges (root
// would pass every check): a read-only folder or file is never written, and
// each program says why where its words would mislead. Also the machine's
// own outputs, checked before the program runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include "writers.h"

namespace safety {
namespace {

bool Unprivileged(vek2_test::Unprivileged& user) {
  if (vek2_test::FindUnprivilegedUser(user)) return true;
  std::printf("skipped: no user without privileges to run as\n");
  return false;
}

struct Case {
  const char* name;
  Program program;
  std::function<void(Sandbox&)> make;  // run as the test, before the box is given away
  std::vector<std::string> arguments;  // empty: the usual job on MAP.VKM
  int status;
  std::string line;  // a line the program writes
  std::string also = {};  // and another one
};

TEST(Permissions, ReadOnlyIsNeverWrittenAndTheReasonIsSaid) {
  vek2_test::Unprivileged user;
  if (!Unprivileged(user)) GTEST_SKIP();
  const auto read_only_folder = [](Sandbox& box) {
    WriteFile(box / "MAP.VKM", OldMap());
    fs::permissions(box / "MAP.VKM", static_cast<fs::perms>(0666));
  };
  const auto read_only_file = [](Sandbox& box) {
    WriteFile(box / "MAP.VKM", OldMap());
    fs::permissions(box / "MAP.VKM", static_cast<fs::perms>(0444));
  };
  const Case kCases[] = {
      {"ConverterInAReadOnlyFolder", Program::imgconv, read_only_folder, {}, 1,
       "!! Error creating destination file OUT.VKI"},
      {"ConverterOverAReadOnlyFile", Program::imgconv, read_only_file, {}, 1,
       "!! Error creating palette file MAP.VKM"},
      // The editor goes on after a failed save; the bell still rings. A run
      // that then ends with the changes not saved fails, and says so.
      {"EditorInAReadOnlyFolder", Program::tiledit, read_only_folder, {}, 1, "\a",
       "VEK2: the map MAP.VKM was not saved: the folder is read-only"},
      {"EditorOverAReadOnlyFile", Program::tiledit, read_only_file, {}, 1, "\a",
       "VEK2: the map MAP.VKM was not saved: the file is read-only"},
      {"EditorWithAnUnreadableMap", Program::tiledit,
       [](Sandbox& box) {
         WriteFile(box / "MAP.VKM", OldMap());
         fs::permissions(box / "MAP.VKM", fs::perms::none);
       },
       {}, 1, "File MAP.VKM can't be read: permission denied."},
      {"EditorWithAnUnreadablePalette", Program::tiledit,
       [](Sandbox& box) {
         WriteFile(box / "MAP.VKM", OldMap());
         WriteFile(box / "NIGHT.PAL", Bytes(768, '\0'));
         fs::permissions(box / "NIGHT.PAL", fs::perms::none);
       },
       {"MAP.VKM", "NIGHT"}, 1, "NIGHT.PAL exists, but can't be read: permission denied."},
      {"EditorWithAPaletteThatIsAFolder", Program::tiledit,
       [](Sandbox& box) {
         WriteFile(box / "MAP.VKM", OldMap());
         fs::create_directory(box / "NIGHT.PAL");
       },
       {"MAP.VKM", "NIGHT.PAL"}, 1, "NIGHT.PAL exists, but can't be read: it is a folder."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    PutPicture(box);
    c.make(box);
    GiveTo(box, user);
    if (std::string(c.name).find("ReadOnlyFolder") != std::string::npos) {
      fs::permissions(box.work(), static_cast<fs::perms>(0555));
    }
    const Tree before = Scan(box.work());
    const vek2_test::RunResult run = RunJob(box, {c.program, "MAP.VKM", "", user, c.arguments});
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    if (c.line.size() > 1) {
      EXPECT_NE(run.output.find(c.line + "\n"), std::string::npos) << run.output;
    }
    if (!c.also.empty()) {
      EXPECT_NE(run.output.find(c.also + "\n"), std::string::npos) << run.output;
    }
    EXPECT_EQ(Scan(box.work()), before);
    fs::permissions(box.work(), static_cast<fs::perms>(0755));
  }
}

// The dump and the recording are checked before the program runs; one that
// fails at the end fails the run, and so does a sound that can't be written.
TEST(Permissions, TheMachinesOutputsMustBeWritable) {
  vek2_test::Unprivileged user;
  if (!Unprivileged(user)) GTEST_SKIP();
  const struct {
    const char* name;
    std::string environment;
    Program program;
    std::string line;
    bool ran;  // the program's own output is there
  } kCases[] = {
      {"ScriptIsAFolder", "VEK2_SCRIPT=folder", Program::imgconv,
       "VEK2: cannot read the input script folder (VEK2_SCRIPT): it is a folder", false},
      {"DumpInAMissingFolder", "VEK2_TEXT_DUMP=nowhere/dump.txt", Program::imgconv,
       "VEK2: cannot write the text dump nowhere/dump.txt (VEK2_TEXT_DUMP): the folder doesn't exist",
       false},
      {"DumpInAReadOnlyFolder", "VEK2_TEXT_DUMP=locked/dump.txt", Program::imgconv,
       "VEK2: cannot write the text dump locked/dump.txt (VEK2_TEXT_DUMP): the folder is read-only",
       false},
      {"RecordingInAMissingFolder", "VEK2_RECORD=nowhere/show.gif", Program::imgconv,
       "VEK2: cannot write the recording nowhere/show.gif (VEK2_RECORD): the folder doesn't exist",
       false},
      // full.txt leads to /dev/full, which takes nothing; its .attr beside it is made.
      {"DumpOnAFullDisk", "VEK2_TEXT_DUMP=full.txt", Program::imgconv,
       "VEK2: cannot write the text dump full.txt (VEK2_TEXT_DUMP): the disk is full", true},
      {"RecordingOnAFullDisk", "VEK2_RECORD=/dev/full", Program::tiledit,
       "VEK2: the recording /dev/full is incomplete (VEK2_RECORD)", true},
      {"SoundInAMissingFolder", "VEK2_AUDIO=nowhere/sound.wav", Program::imgconv,
       "VEK2: cannot write the sound nowhere/sound.wav (VEK2_AUDIO): the folder doesn't exist", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    PutPicture(box);
    WriteFile(box / "MAP.VKM", OldMap());
    fs::create_directory(box / "folder");
    fs::create_directory(box / "locked");
    fs::create_symlink("/dev/full", box / "full.txt");
    GiveTo(box, user);
    fs::permissions(box / "locked", static_cast<fs::perms>(0555));
    const Tree before = Scan(box.work());
    const vek2_test::RunResult run = RunJob(box, {c.program, "MAP.VKM", c.environment, user});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.line + "\n"), std::string::npos) << run.output;
    const std::string title = c.program == Program::imgconv ? "IMGCONV" : "TILEDIT";
    EXPECT_EQ(run.output.find(title) != std::string::npos, c.ran) << run.output;
    if (!c.ran) {
      EXPECT_EQ(Scan(box.work()), before);
    }
  }
}

}  // namespace
}  // namespace safety
