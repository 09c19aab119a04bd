// A map being changed is held: two --tiles runs at once on one map both add
// their tiles (the second waits for the first), and a map held elsewhere is
// refused after a moment with a message naming it, the map unchanged.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

#include "writers.h"

namespace safety {
namespace {

constexpr char kAtMost[] = " timeout -s KILL 30";

int TileCount(const Bytes& map) {
  return static_cast<unsigned char>(map[2]) | static_cast<unsigned char>(map[3]) << 8;
}

vek2_test::RunResult AddTiles(Sandbox& box, const std::string& streams) {
  vek2_test::HeadlessRun command;
  command.program = IMGCONV_PATH;
  command.arguments = {"--tiles", "4x4", "PIC.PCX", "LEVEL"};
  command.folder = box.work();
  command.streams = box.root() / streams;
  command.environment = kAtMost;
  fs::create_directories(command.streams);
  return vek2_test::RunHeadless(command);
}

// Two runs at once on one map: each run that says it is done has its tiles
// in the map. Onto a map already there the second waits for the first and
// both are done; a new map is made by one of them, and the other adds to it
// or is refused, never replacing it.
TEST(Locks, TwoRunsAddingToOneMapBothKeepTheirTiles) {
  const struct {
    const char* name;
    bool map_there;
  } kCases[] = {{"MapThere", true}, {"NewMap", false}};
  for (const auto& c : kCases) {
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE(std::string(c.name) + " round " + std::to_string(round));
      Sandbox box;
      PutPicture(box);  // 12 x 9 pixels: 3 x 2 tiles of 4 x 4
      if (c.map_there) WriteFile(box / "LEVEL.VKM", OldMap());
      vek2_test::RunResult first, second;
      std::thread other([&] { first = AddTiles(box, "first"); });
      second = AddTiles(box, "second");
      other.join();
      if (c.map_there) {
        EXPECT_EQ(first.status, 0) << first.output;
        EXPECT_EQ(second.status, 0) << second.output;
      }
      const int done = (first.status == 0) + (second.status == 0);
      EXPECT_GE(done, 1) << first.output << second.output;
      for (const vek2_test::RunResult* run : {&first, &second}) {
        if (run->status == 0) continue;
        EXPECT_EQ(run->status, 1);
        EXPECT_NE(run->output.find("another program made it meanwhile\n"), std::string::npos)
            << run->output;
      }
      EXPECT_EQ(TileCount(ReadFile(box / "LEVEL.VKM")), (c.map_there ? 1 : 0) + 6 * done);
    }
  }
}

TEST(Locks, AMapHeldElsewhereIsRefused) {
  const struct {
    const char* name;
    Program program;
    std::vector<std::string> arguments;
    std::string says;
  } kCases[] = {
      {"Tiles", Program::imgconv, {"--tiles", "4x4", "PIC.PCX", "MAP"},
       "it is open in another program (waited 3 seconds)"},
      {"Editor", Program::tiledit, {"MAP"},
       "File MAP.VKM can't be opened: it is open in another program (waited 3 seconds)."},
      {"Resize", Program::tiledit, {"--resize", "MAP", "5x5"},
       "File MAP.VKM can't be opened: it is open in another program (waited 3 seconds)."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    PutPicture(box);
    WriteFile(box / "MAP.VKM", OldMap());
    const Tree before = Scan(box.work());
    const int held = ::open((box / "MAP.VKM").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    vek2_test::HeadlessRun command;
    command.program = c.program == Program::imgconv ? IMGCONV_PATH : TILEDIT_PATH;
    command.arguments = c.arguments;
    command.environment = kAtMost;
    const vek2_test::RunResult run = box.Run(command);
    ::close(held);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.says + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(Scan(box.work()), before);
  }
}

}  // namespace
}  // namespace safety
