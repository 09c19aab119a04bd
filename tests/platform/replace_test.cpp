// The replacement every program writes its files with: flushed to disk
// before the rename and the folder after it (seen through a counting stand-in
// for fsync), a failed flush that leaves the old file, and the reasons each
// failure gives.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless.h"
#include "platform/files.h"
#include "platform/files/faults.h"
#include "platform/files/temporaries.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Get(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "<none>";
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// What the stand-in saw at each flush: a folder or a file, and what the
// file being replaced held at that moment.
struct Flush {
  bool folder;
  std::string target_then;
  bool operator==(const Flush& other) const {
    return folder == other.folder && target_then == other.target_then;
  }
};
std::vector<Flush> flushes;
std::string watched;       // the file being replaced
int fail_flush = -1;       // this flush (from 0) fails with EIO

int CountingSync(int fd) {
  struct stat info;
  ::fstat(fd, &info);
  flushes.push_back({S_ISDIR(info.st_mode), Get(watched)});
  if (static_cast<int>(flushes.size()) - 1 == fail_flush) {
    errno = EIO;
    return -1;
  }
  return 0;
}

void PrintTo(const Flush& flush, std::ostream* out) {
  *out << (flush.folder ? "folder" : "file") << " while the target held \"" << flush.target_then << "\"";
}

class ReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PowerOnHeadless();
    flushes.clear();
    fail_flush = -1;
    pc::files::SetSync(CountingSync);
  }
  void TearDown() override {
    pc::files::SetSync(nullptr);
    pc::PowerOff();
  }
  bool Replace(const std::string& name, const std::string& content) {
    pc::FileReplacement file;
    return file.Open(name) && file.BlockWrite(content.data(), static_cast<uint32_t>(content.size())) ==
                                  content.size() &&
           file.Commit();
  }
  size_t Entries(const fs::path& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  vek2_test::TempFolder dir;
};

TEST_F(ReplaceTest, TheFileIsFlushedBeforeTheRenameAndItsFolderAfter) {
  const struct {
    const char* name;
    std::function<void(const vek2_test::TempFolder&)> make;
    const char* target;  // the file that is replaced
    const char* old;
  } kCases[] = {
      {"NewFile", [](const vek2_test::TempFolder&) {}, "MAP.VKM", "<none>"},
      {"OldFile", [](const vek2_test::TempFolder& d) { Put(d / "MAP.VKM", "old"); }, "MAP.VKM", "old"},
      {"ThroughALink",
       [](const vek2_test::TempFolder& d) {
         fs::create_directory(d.path() / "store");
         Put(d / "store/real.vkm", "old");
         fs::create_symlink("store/real.vkm", d.path() / "MAP.VKM");
       },
       "store/real.vkm", "old"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    vek2_test::TempFolder folder;
    c.make(folder);
    flushes.clear();
    watched = folder / c.target;
    ASSERT_TRUE(Replace(folder / "MAP.VKM", "new"));
    EXPECT_EQ(flushes, (std::vector<Flush>{{false, c.old}, {true, "new"}}));
  }
}

// Two files put in place together are both on the disk before either is
// renamed; a folder that takes both is flushed once, after both renames. A
// failed flush of either leaves both old files.
TEST_F(ReplaceTest, APairIsFlushedBeforeEitherRenameAndItsFolderOnceAfter) {
  const struct {
    const char* name;
    const char* second;  // the second file, watched: it is renamed last
    int fail;            // the flush that fails, or -1
    std::vector<Flush> seen;
  } kCases[] = {
      {"OneFolder", "B.PAL", -1, {{false, "old B"}, {false, "old B"}, {true, "new B"}}},
      {"TwoFolders", "sub/B.PAL", -1, {{false, "old B"}, {false, "old B"}, {true, "new B"}, {true, "new B"}}},
      {"TheFirstFlushFails", "B.PAL", 0, {{false, "old B"}}},
      {"TheSecondFlushFails", "B.PAL", 1, {{false, "old B"}, {false, "old B"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    vek2_test::TempFolder folder;
    fs::create_directory(folder.path() / "sub");
    Put(folder / "A.VKI", "old A");
    Put(folder / c.second, "old B");
    flushes.clear();
    fail_flush = c.fail;
    watched = folder / c.second;
    pc::FileReplacement first, second;
    ASSERT_TRUE(first.Open(folder / "A.VKI"));
    ASSERT_TRUE(second.Open(folder / c.second));
    ASSERT_EQ(first.BlockWrite("new A", 5), 5u);
    ASSERT_EQ(second.BlockWrite("new B", 5), 5u);
    EXPECT_EQ(pc::FileReplacement::CommitBoth(first, second), c.fail < 0);
    EXPECT_EQ(flushes, c.seen);
    EXPECT_EQ(Get(folder / "A.VKI"), c.fail < 0 ? "new A" : "old A");
    EXPECT_EQ(Get(folder / c.second), c.fail < 0 ? "new B" : "old B");
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      EXPECT_NE(entry.path().filename().string().rfind("~vek2-", 0), 0u) << "a temporary left: " << entry.path();
    }
  }
}

TEST_F(ReplaceTest, AFailedFlushIsAFailedWrite) {
  Put(dir / "MAP.VKM", "old");
  watched = dir / "MAP.VKM";

  fail_flush = 0;  // the file's: nothing is renamed
  EXPECT_FALSE(Replace(dir / "MAP.VKM", "new"));
  EXPECT_EQ(Get(dir / "MAP.VKM"), "old");
  EXPECT_EQ(Entries(dir.path()), 1u);
  EXPECT_EQ(pc::FileFailureReason(), "the disk reported an error");

  flushes.clear();
  fail_flush = 1;  // the folder's: the file is in place, but may not stay there
  EXPECT_FALSE(Replace(dir / "MAP.VKM", "new"));
  EXPECT_EQ(Get(dir / "MAP.VKM"), "new");
  EXPECT_EQ(Entries(dir.path()), 1u);
}

// A write that failed, whichever it was and whatever was written after it,
// fails the commit: the target keeps its old content and no temporary stays.
TEST_F(ReplaceTest, ACommitAfterAFailedWriteFailsAndKeepsTheOldFile) {
  Put(dir / "MAP.VKM", "old");
  for (int failing = 1; failing <= 3; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing) + " fails");
    pc::FailNthWrite(failing);
    pc::FileReplacement file;
    ASSERT_TRUE(file.Open(dir / "MAP.VKM"));
    int written = 0;
    for (const char* piece : {"n", "e", "w"}) written += file.BlockWrite(piece, 1) == 1;
    EXPECT_EQ(written, 2);
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(Get(dir / "MAP.VKM"), "old");
    EXPECT_EQ(Entries(dir.path()), 1u);
  }
  pc::FailNthWrite(0);
}

TEST_F(ReplaceTest, EveryFailureSaysWhy) {
  Put(dir / "file.txt", "a file");
  fs::create_directory(dir.path() / "folder");
  fs::create_symlink("loop2", dir.path() / "loop1");
  fs::create_symlink("loop1", dir.path() / "loop2");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, (dir / "socket").c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(sock);

  const struct {
    const char* name;
    std::function<bool()> fails;
    const char* reason;
  } kCases[] = {
      {"ReadingWhatIsNotThere", [&] { return pc::DosFile().Reset(dir / "missing"); }, "the file doesn't exist"},
      {"ReadingAFolder", [&] { return pc::DosFile().Reset(dir / "folder"); }, "it is a folder"},
      {"WritingIntoAMissingFolder", [&] { return Replace(dir / "missing/x", "x"); }, "the folder doesn't exist"},
      {"WritingBelowAFile", [&] { return Replace(dir / "file.txt/x", "x"); }, "a part of the path is not a folder"},
      {"WritingOverAFolder", [&] { return Replace(dir / "folder", "x"); }, "it is a folder"},
      {"WritingOverASocket", [&] { return Replace(dir / "socket", "x"); }, "it is a socket, which can't be written"},
      {"WritingThroughALoop", [&] { return Replace(dir / "loop1", "x"); }, "its links go round in a loop"},
      {"WritingANameTooLong", [&] { return Replace(dir / std::string(256, 'N'), "x"); }, "the name is too long"},
      {"WritingOnAFullDisk",
       [&] {
         pc::FailNthWrite(1);
         return Replace(dir / "full.txt", "x");
       },
       "the disk is full"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.fails());
    EXPECT_EQ(pc::FileFailureReason(), c.reason);
  }
  EXPECT_FALSE(fs::exists(dir / "full.txt"));
}

TEST_F(ReplaceTest, SameFileFollowsCaseLinksAndInodes) {
  Put(dir / "PIC.PCX", "picture");
  fs::create_symlink("PIC.PCX", dir.path() / "link.pal");
  fs::create_hard_link(dir.path() / "PIC.PCX", dir.path() / "hard.pal");
  const struct {
    const char* a;
    const char* b;
    bool same;
  } kCases[] = {
      {"PIC.PCX", "pic.pcx", true},    // the case rule
      {"PIC.PCX", "link.pal", true},   // a link to it
      {"PIC.PCX", "hard.pal", true},   // another name of its inode
      {"X.VKI", "x.vki", true},        // neither there yet: the name ignoring case
      {"X.VKI", "Y.VKI", false},
      {"PIC.PCX", "PIC.PAL", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(pc::SameFile(dir / c.a, dir / c.b), c.same) << c.a << " " << c.b;
}

}  // namespace

namespace {

// Whether another program could take the lock on path now.
bool FreeElsewhere(const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Replace(const std::string& path, const std::string& text) {
  pc::FileReplacement file;
  return file.Open(path) && file.BlockWrite(text.data(), static_cast<uint32_t>(text.size())) == text.size() &&
         file.Commit();
}

// A map held by the editor stays held through every save, each of which
// puts a new file in its place, and also when it was new.
TEST(FileLockTest, AHeldFileStaysHeldThroughItsReplacements) {
  PowerOnHeadless();
  vek2_test::TempFolder dir;
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "an existing file" : "a new file");
    const std::string path = dir / (existed ? "OLD.VKM" : "NEW.VKM");
    if (existed) Put(path, "old");
    {
      pc::FileLock lock;
      ASSERT_TRUE(lock.Take(path));
      if (existed) {
        EXPECT_FALSE(FreeElsewhere(path));
      }
      for (const char* text : {"first", "second"}) {
        ASSERT_TRUE(Replace(path, text));
        EXPECT_EQ(Get(path), text);
        EXPECT_FALSE(FreeElsewhere(path)) << text;
      }
    }
    EXPECT_TRUE(FreeElsewhere(path));
  }
}

// A file held elsewhere is waited for, then refused with the reason.
TEST(FileLockTest, AFileHeldElsewhereIsRefusedAfterAWhile) {
  PowerOnHeadless();
  vek2_test::TempFolder dir;
  const std::string path = dir / "MAP.VKM";
  Put(path, "map");
  // The test holds the file before the child starts, on an open file of its
  // own: the child's FileLock opens another one, so it must wait for it.
  const int held = ::open(path.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(held);  // the test's copy still holds the lock
    pc::FileLock lock;
    _exit(lock.Take(path) ? 0 : 1);
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  ::close(held);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  pc::FileLock lock;
  EXPECT_TRUE(lock.Take(path));
}

// A pair (a map and its tileset) is put in place together: when the second
// can't take its name, the first gets its old file back, or goes when it
// was new.
TEST(CommitBothTest, ASecondThatFailsGivesTheFirstItsOldFile) {
  PowerOnHeadless();
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "the first existed" : "the first was new");
    vek2_test::TempFolder dir;
    const std::string first_path = dir / "level.tmx";
    fs::create_directory(dir / "sub");
    if (existed) Put(first_path, "old map");
    Put(dir / "other.tmx", "other");
    if (existed) fs::create_hard_link(first_path, dir / "other.tmx.link");
    pc::FileReplacement first, second;
    ASSERT_TRUE(first.Open(first_path));
    ASSERT_TRUE(second.Open(dir / "sub/level-tiles.png"));
    ASSERT_EQ(first.BlockWrite("new map", 7), 7u);
    ASSERT_EQ(second.BlockWrite("tiles", 5), 5u);
    fs::rename(dir / "sub", dir / "moved");  // the second's rename now fails
    EXPECT_FALSE(pc::FileReplacement::CommitBoth(first, second));
    EXPECT_EQ(Get(first_path), existed ? "old map" : "<none>");
    EXPECT_FALSE(pc::FileFailureReason().empty());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (entry.path().filename().string().rfind("~vek2-", 0) == 0) left.push_back(entry.path());
    }
    EXPECT_EQ(left, std::vector<std::string>{}) << "no temporary left";
  }
}

// A program that ends on the web page leaves its writers without their
// destructors: what they had begun goes when the run ends, and what was put
// in place stays.
TEST(RemoveUnfinishedTest, WhatWritersBeganAndNeverFinishedGoes) {
  PowerOnHeadless();
  vek2_test::TempFolder dir;
  Put(dir / "old.vki", "old");
  auto unfinished = std::make_unique<pc::FileReplacement>();
  ASSERT_TRUE(unfinished->Open(dir / "old.vki"));
  ASSERT_EQ(unfinished->BlockWrite("new", 3), 3u);
  pc::FileReplacement done;
  ASSERT_TRUE(done.Open(dir / "done.vki"));
  ASSERT_EQ(done.BlockWrite("done", 4), 4u);
  ASSERT_TRUE(done.Commit());
  pc::files::RemoveUnfinished();
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"done.vki", "old.vki"}));
  EXPECT_EQ(Get(dir / "old.vki"), "old");
  EXPECT_EQ(Get(dir / "done.vki"), "done");
}

}  // namespace
