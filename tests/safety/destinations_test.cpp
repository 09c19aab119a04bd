// Where a written file lands: through links, in place on devices and FIFOs,
// under this name only for a hard-linked file, with the old file's mode and
// owner; folders, sockets and link loops are refused. Each case runs with
// both programs where it applies, and the whole folder is compared
// afterwards, node type, link target and mode included.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "writers.h"

namespace safety {
namespace {

constexpr char kTarget[] = "MAP.VKM";

unsigned Umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

void PutFile(const fs::path& path, const Bytes& bytes, unsigned mode) {
  WriteFile(path, bytes);
  fs::permissions(path, static_cast<fs::perms>(mode));
}

bool MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// Reads a FIFO while the program runs, without ever blocking the test.
class FifoReader {
 public:
  explicit FifoReader(const fs::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK)), thread_([this] { Read(); }) {}
  Bytes Finish() {
    done_ = true;
    thread_.join();
    ::close(fd_);
    return got_;
  }

 private:
  void Read() {
    char buffer[4096];
    for (bool last = false; !last;) {
      last = done_;
      for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) got_.append(buffer, static_cast<size_t>(n));
      if (!last) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  int fd_;
  std::atomic<bool> done_{false};
  Bytes got_;
  std::thread thread_;
};

struct Case {
  const char* name;
  std::vector<Program> programs;
  // Makes the target and what lies around it; false: this machine can't
  // have that case (the reason is printed).
  std::function<bool(Sandbox&, const Bytes& old)> make;
  // The folder tree expected afterwards, from the one before.
  std::function<void(Tree&, const Bytes& written)> expect;
  int status;
  bool fifo = false;  // the target is a FIFO whose reader must get the bytes
};

const std::vector<Program> kBoth = {Program::imgconv, Program::tiledit};
const std::vector<Program> kConverter = {Program::imgconv};

const Case kCases[] = {
    {"ReplacesAFileKeepingItsMode", kBoth,
     [](Sandbox& box, const Bytes& old) {
       PutFile(box / kTarget, old, 0640);
       return true;
     },
     [](Tree& tree, const Bytes& written) { tree[kTarget].data = written; }, 0},
    {"KeepsTheOwnerAndGroup", kBoth,
     [](Sandbox& box, const Bytes& old) {
       vek2_test::Unprivileged other;
       if (::geteuid() != 0 || !vek2_test::FindUnprivilegedUser(other)) {
         std::printf("skipped: only root can give a file to another user\n");
         return false;
       }
       PutFile(box / kTarget, old, 0604);
       return ::chown((box / kTarget).c_str(), static_cast<uid_t>(other.user),
                      static_cast<gid_t>(other.group)) == 0;
     },
     [](Tree& tree, const Bytes& written) { tree[kTarget].data = written; }, 0},
    {"WritesThroughALinkIntoAnotherFolder", kBoth,
     [](Sandbox& box, const Bytes& old) {
       fs::create_directory(box / "store");
       PutFile(box / "store/real.vkm", old, 0600);
       fs::create_symlink("store/real.vkm", box / kTarget);
       return true;
     },
     [](Tree& tree, const Bytes& written) { tree["store/real.vkm"].data = written; }, 0},
    {"FollowsAChainOfLinks", kBoth,
     [](Sandbox& box, const Bytes& old) {
       fs::create_directory(box / "store");
       PutFile(box / "store/real.vkm", old, 0644);
       fs::create_symlink("store/real.vkm", box / "hop.vkm");
       fs::create_symlink("hop.vkm", box / kTarget);
       return true;
     },
     [](Tree& tree, const Bytes& written) { tree["store/real.vkm"].data = written; }, 0},
    {"FollowsAnAbsoluteLink", kBoth,
     [](Sandbox& box, const Bytes& old) {
       PutFile(box / "real.vkm", old, 0644);
       fs::create_symlink(box / "real.vkm", box / kTarget);
       return true;
     },
     [](Tree& tree, const Bytes& written) { tree["real.vkm"].data = written; }, 0},
    {"MakesTheFileALinkLeadsTo", kBoth,
     [](Sandbox& box, const Bytes&) {
       fs::create_directory(box / "store");
       fs::create_symlink("store/new.vkm", box / kTarget);
       return true;
     },
     [](Tree& tree, const Bytes& written) {
       tree["store/new.vkm"] = Node{'f', written, 0666 & ~Umask(), ::geteuid()};
     },
     0},
    // The other name keeps the old content whole; the two are no longer one file.
    {"ReplacesAHardLinkedFileUnderThisNameOnly", kBoth,
     [](Sandbox& box, const Bytes& old) {
       PutFile(box / kTarget, old, 0644);
       fs::create_hard_link(box / kTarget, box / "other.vkm");
       return true;
     },
     [](Tree& tree, const Bytes& written) { tree[kTarget].data = written; }, 0},
    {"WritesAFifoInPlace", kConverter,
     [](Sandbox& box, const Bytes&) { return ::mkfifo((box / kTarget).c_str(), 0644) == 0; },
     [](Tree&, const Bytes&) {}, 0, true},
    {"WritesADeviceInPlace", kConverter,
     [](Sandbox& box, const Bytes&) {
       // A null device of its own, so a regression can't touch /dev/null.
       if (::mknod((box / kTarget).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return true;
       std::printf("skipped: no device node can be made here\n");
       return false;
     },
     [](Tree&, const Bytes&) {}, 0},
    {"RefusesASocket", kConverter, [](Sandbox& box, const Bytes&) { return MakeSocket(box / kTarget); },
     [](Tree&, const Bytes&) {}, 1},
    {"RefusesAFolder", kBoth,
     [](Sandbox& box, const Bytes&) { return fs::create_directory(box / kTarget); },
     [](Tree&, const Bytes&) {}, 1},
    {"RefusesALinkLoop", kBoth,
     [](Sandbox& box, const Bytes&) {
       fs::create_symlink("loop.vkm", box / kTarget);
       fs::create_symlink(kTarget, box / "loop.vkm");
       return true;
     },
     [](Tree&, const Bytes&) {}, 1},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Destinations : public testing::TestWithParam<Case> {};

TEST_P(Destinations, LandWhereTheNameLeads) {
  const Case& c = GetParam();
  for (Program program : c.programs) {
    SCOPED_TRACE(NameOf(program));
    Sandbox box;
    PutPicture(box);
    if (!c.make(box, Old(program))) return;
    Tree expected = Scan(box.work());
    c.expect(expected, Written(program));

    std::unique_ptr<FifoReader> reader;
    if (c.fifo) reader = std::make_unique<FifoReader>(box / kTarget);
    const vek2_test::RunResult run = RunJob(box, {program, kTarget, "", {}});
    if (reader) {
      EXPECT_EQ(reader->Finish(), Written(program));
    }

    EXPECT_EQ(run.status, c.status) << run.output;
    Tree after = Scan(box.work());
    if (program == Program::imgconv && c.status == 0) {
      EXPECT_EQ(after.count("OUT.VKI"), 1u);
      after.erase("OUT.VKI");
    }
    EXPECT_EQ(after, expected) << run.output;
    EXPECT_EQ(Temporaries(box.root()), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Files, Destinations, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace safety
