// What a signal leaves at any step of a write: whole files, old or new, and
// no temporary file; what a kill that can't be caught leaves, and which of
// those leftovers a later run may remove; two runs writing one folder at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <set>
#include <thread>

#include "writers.h"

namespace safety {
namespace {

constexpr char kTarget[] = "MAP.VKM";
constexpr char kImage[] = "OUT.VKI";
const Bytes kOldImage("\x02\x00\x01\x00\x05\x06", 6);  // an older 2 x 1 kit image
constexpr size_t kImageBytes = 12 * 9 + 4;
constexpr int kMaxSteps = 60;

const Program kPrograms[] = {Program::imgconv, Program::tiledit};

std::string KillAt(int step, const char* signal) {
  return "VEK2_KILL_AT=" + std::to_string(step) + ":" + signal;
}

// The folder a job starts from: the old target and, for IMGCONV, its old image.
void PutOldFiles(Sandbox& box, Program program) {
  PutPicture(box);
  WriteFile(box / kTarget, Old(program));
  WriteFile(box / kImage, kOldImage);
}

// Sets a file's times back, as if a run had left it there long ago.
void Age(const std::string& path) {
  const timespec times[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

TEST(Kills, ASignalAtAnyStepLeavesWholeFilesAndNoTemporary) {
  const struct {
    const char* name;
    int number;
  } kSignals[] = {{"TERM", SIGTERM}, {"INT", SIGINT}, {"HUP", SIGHUP}};
  for (Program program : kPrograms) {
    for (const auto& signal : kSignals) {
      SCOPED_TRACE(std::string(NameOf(program)) + " SIG" + signal.name);
      Sandbox box;
      int step = 1;
      for (;; ++step) {
        ASSERT_LT(step, kMaxSteps) << "the write never got to its end";
        SCOPED_TRACE("step " + std::to_string(step));
        PutOldFiles(box, program);
        const vek2_test::RunResult run = RunJob(box, {program, kTarget, KillAt(step, signal.name), {}});
        const Folder after = box.Files();
        EXPECT_TRUE(after.at(kTarget) == Old(program) || after.at(kTarget) == Written(program));
        EXPECT_TRUE(after.at(kImage) == kOldImage || after.at(kImage).size() == kImageBytes);
        if (program == Program::imgconv) {
          EXPECT_EQ(after.at(kTarget) == Old(program), after.at(kImage) == kOldImage)
              << "the image and its palette are put in place together";
        }
        EXPECT_EQ(Temporaries(box.root()), std::vector<std::string>{});
        if (run.status == 0) break;
        EXPECT_EQ(run.signal, signal.number) << run.output;
      }
      EXPECT_GT(step, 3) << "the signal never came";
      EXPECT_EQ(box.Files().at(kTarget), Written(program));
    }
  }
}

// A sheet cut into a new map writes the map and its palette: a signal at
// any step leaves neither or both, never the new map beside the old palette.
TEST(Kills, ASignalLeavesANewMapAndItsPaletteTogether) {
  const Bytes old_palette = Old(Program::imgconv);  // a palette of colour 1 only
  Sandbox box;
  int step = 1;
  for (;; ++step) {
    ASSERT_LT(step, kMaxSteps) << "the write never got to its end";
    SCOPED_TRACE("step " + std::to_string(step));
    PutPicture(box);
    fs::remove(box / "L1.VKM");
    WriteFile(box / "L1.PAL", old_palette);
    const vek2_test::RunResult run = RunJob(
        box, {Program::imgconv, "", KillAt(step, "TERM"), {}, {"--tiles", "4x3", "PIC.PCX", "L1", "L1.PAL"}});
    const Folder after = box.Files();
    const bool map_made = after.count("L1.VKM") == 1;
    EXPECT_EQ(map_made, after.at("L1.PAL") != old_palette) << "the map and its palette go together";
    EXPECT_EQ(Temporaries(box.root()), std::vector<std::string>{});
    if (run.status == 0) break;
    EXPECT_EQ(run.signal, SIGTERM) << run.output;
  }
  EXPECT_GT(step, 3) << "the signal never came";
  EXPECT_EQ(box.Files().count("L1.VKM"), 1u);
}

// SIGKILL can't be caught: its run's temporary files stay, under names no
// other run could have guessed, until a later run finds them abandoned.
TEST(Kills, ALaterRunRemovesWhatAKilledOneLeft) {
  for (Program program : kPrograms) {
    SCOPED_TRACE(NameOf(program));
    Sandbox box;
    PutOldFiles(box, program);
    std::set<std::string> names;
    for (int run = 0; run < 2; ++run) {
      RunJob(box, {program, kTarget, KillAt(2, "KILL"), {}});
      for (const std::string& temporary : Temporaries(box.root())) {
        names.insert(fs::path(temporary).filename().string());
        Age(temporary);
      }
    }
    EXPECT_EQ(box.Files().at(kTarget), Old(program));
    ASSERT_EQ(names.size(), 2u) << "each killed run leaves one, under a name of its own";
    for (const std::string& name : names) {
      EXPECT_EQ(name.find(std::to_string(::getpid())), std::string::npos) << name;
      EXPECT_EQ(name.size(), std::string("~vek2-XXXXXX.tmp").size()) << name;
    }

    const vek2_test::RunResult run = RunJob(box, {program, kTarget, "", {}});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(box.Files().at(kTarget), Written(program));
    EXPECT_EQ(Temporaries(box.root()), std::vector<std::string>{});
  }
}

// Only what is provably abandoned goes: ours by name and owner, unlocked,
// untouched for a while.
TEST(Kills, OnlyAbandonedTemporariesAreRemoved) {
  const struct {
    const char* name;
    std::function<bool(const fs::path& folder, std::vector<int>& held)> make;  // false: can't here
    bool removed;
  } kCases[] = {
      {"AbandonedLongAgo",
       [](const fs::path& folder, std::vector<int>&) {
         WriteFile(folder / "~vek2-a1B2c3.tmp", "left by a killed run");
         Age(folder / "~vek2-a1B2c3.tmp");
         return true;
       },
       true},
      {"JustMade",
       [](const fs::path& folder, std::vector<int>&) {
         WriteFile(folder / "~vek2-a1B2c3.tmp", "its maker may not have locked it yet");
         return true;
       },
       false},
      {"LockedByALivingRun",
       [](const fs::path& folder, std::vector<int>& held) {
         WriteFile(folder / "~vek2-a1B2c3.tmp", "still being written");
         Age(folder / "~vek2-a1B2c3.tmp");
         const int fd = ::open((folder / "~vek2-a1B2c3.tmp").c_str(), O_RDONLY);
         held.push_back(fd);
         return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
       },
       false},
      {"AnotherUsers",
       [](const fs::path& folder, std::vector<int>&) {
         vek2_test::Unprivileged other;
         if (::geteuid() != 0 || !vek2_test::FindUnprivilegedUser(other)) {
           std::printf("skipped: only root can give a file to another user\n");
           return false;
         }
         WriteFile(folder / "~vek2-a1B2c3.tmp", "someone else's");
         Age(folder / "~vek2-a1B2c3.tmp");
         return ::chown((folder / "~vek2-a1B2c3.tmp").c_str(), static_cast<uid_t>(other.user),
                        static_cast<gid_t>(other.group)) == 0;
       },
       false},
      {"NamedAsOlderVersionsDid",
       [](const fs::path& folder, std::vector<int>&) {
         WriteFile(folder / "~vek2-4242-1.tmp", "no lock to tell");
         Age(folder / "~vek2-4242-1.tmp");
         return true;
       },
       false},
      {"ALinkNamedLikeOne",
       [](const fs::path& folder, std::vector<int>&) {
         WriteFile(folder / "keep.me", "kept");
         fs::create_symlink("keep.me", folder / "~vek2-a1B2c3.tmp");
         Age(folder / "~vek2-a1B2c3.tmp");
         return true;
       },
       false},
  };
  for (Program program : kPrograms) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(NameOf(program)) + " " + c.name);
      Sandbox box;
      PutOldFiles(box, program);
      std::vector<int> held;
      if (!c.make(box.work(), held)) continue;
      const Tree before = Scan(box.work());
      const vek2_test::RunResult run = RunJob(box, {program, kTarget, "", {}});
      EXPECT_EQ(run.status, 0) << run.output;
      Tree after = Scan(box.work());
      after.erase(kTarget);
      after.erase(kImage);
      Tree expected = before;
      expected.erase(kTarget);
      expected.erase(kImage);
      if (c.removed) expected.erase("~vek2-a1B2c3.tmp");
      EXPECT_EQ(after, expected);
      for (int fd : held) ::close(fd);
    }
  }
}

// Two conversions into one folder at once: each file ends up whole, as one
// of the two wrote it, and both say so.
TEST(Kills, RunsWritingOneFolderAtOnceEachWriteWholeFiles) {
  const Bytes picture = ReadFile(FIXTURE_DIR "/picture.pcx");
  Bytes other = picture;
  for (size_t i = other.size() - 768; i < other.size(); ++i) other[i] = static_cast<char>(~other[i]);
  Sandbox box;
  WriteFile(box / "A.PCX", picture);
  WriteFile(box / "B.PCX", other);
  Bytes other_palette = other.substr(other.size() - 768);
  for (char& c : other_palette) c = static_cast<char>(static_cast<unsigned char>(c) >> 2);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    vek2_test::RunResult results[2];
    std::thread runs[2];
    for (int i = 0; i < 2; ++i) {
      runs[i] = std::thread([&, i] {
        vek2_test::TempFolder streams;
        vek2_test::HeadlessRun command;
        command.program = IMGCONV_PATH;
        command.arguments = {i == 0 ? "A.PCX" : "B.PCX", "OUT", "OUT.PAL"};
        command.folder = box.work();
        command.streams = streams.path();
        results[i] = vek2_test::RunHeadless(command);
      });
    }
    for (std::thread& run : runs) run.join();
    for (const vek2_test::RunResult& result : results) {
      EXPECT_EQ(result.status, 0) << result.output;
      EXPECT_NE(result.output.find("Conversion done."), std::string::npos) << result.output;
    }
    const Folder after = box.Files();
    ASSERT_EQ(after.size(), 4u) << testing::PrintToString(after);
    EXPECT_EQ(after.at("OUT.VKI").size(), kImageBytes);
    const Bytes palette = after.at("OUT.PAL");
    EXPECT_TRUE(palette == Written(Program::imgconv) || palette == other_palette);
  }
}

}  // namespace
}  // namespace safety
