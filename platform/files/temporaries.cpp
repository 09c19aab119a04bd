#include "platform/files/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>

#include "platform/files/faults.h"
#include "platform/files/reason.h"
#include "platform/machine.h"
#include "platform/signals.h"

namespace pc::files {
namespace {

constexpr char kPrefix[] = "~vek2-";
constexpr char kSuffix[] = ".tmp";
constexpr char kPattern[] = "~vek2-XXXXXX.tmp";
constexpr size_t kRandomLetters = 6;
// A file this much older than now was surely locked by its maker long ago,
// had the maker lived: the lock is taken right after the file is made.
constexpr time_t kAbandonedAfterSeconds = 60;

// The temporary files the signal handler removes. Plain arrays, written
// before the flag that publishes them, so the handler reads only settled
// names.
constexpr int kSlots = 16;
constexpr size_t kPathBytes = 4096;
char slot_paths[kSlots][kPathBytes];
volatile sig_atomic_t slot_used[kSlots];

// Removes the temporary files; runs inside the signal handler.
void RemoveAllOnSignal() {
  for (int i = 0; i < kSlots; ++i) {
    if (slot_used[i]) ::unlink(slot_paths[i]);
  }
}

int Publish(const std::string& path) {
  if (path.size() >= kPathBytes) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (slot_used[i]) continue;
    std::memcpy(slot_paths[i], path.c_str(), path.size() + 1);
    slot_used[i] = 1;
    return i;
  }
  return -1;  // more at once than the list holds: these go unguarded
}

void Unpublish(Temporary& temporary) {
  if (temporary.slot >= 0) slot_used[temporary.slot] = 0;
  temporary.slot = -1;
}

// A lock nobody else can take while the file's maker lives. Filesystems
// without locks give none, and their temporary files are never taken for
// abandoned.
void Lock(int fd) { ::flock(fd, LOCK_EX | LOCK_NB); }

bool Abandoned(int folder_fd, const char* name) {
  const int fd = ::openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool abandoned = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                   info.st_uid == ::geteuid() &&
                   std::time(nullptr) - info.st_mtime > kAbandonedAfterSeconds &&
                   ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  // Still the same file under that name.
  struct stat now;
  abandoned = abandoned && ::fstatat(folder_fd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 &&
              now.st_dev == info.st_dev && now.st_ino == info.st_ino;
  if (abandoned) ::unlinkat(folder_fd, name, 0);
  ::close(fd);
  return abandoned;
}

}  // namespace

bool IsTemporaryName(const std::string& name) {
  const size_t prefix = sizeof kPrefix - 1;
  const size_t suffix = sizeof kSuffix - 1;
  if (name.size() != prefix + kRandomLetters + suffix) return false;
  if (name.compare(0, prefix, kPrefix) != 0) return false;
  if (name.compare(prefix + kRandomLetters, suffix, kSuffix) != 0) return false;
  for (size_t i = prefix; i < prefix + kRandomLetters; ++i) {
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

DeadlySignalsHeld::DeadlySignalsHeld() {
  sigset_t deadly;
  sigemptyset(&deadly);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&deadly, signal);
  ::pthread_sigmask(SIG_BLOCK, &deadly, &before_);
}

DeadlySignalsHeld::~DeadlySignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

bool MakeTemporary(const std::string& folder, Temporary& temporary) {
  OnDeadlySignal(RemoveAllOnSignal);
  std::string name = (folder == "/" ? folder : folder + "/") + kPattern;
  const DeadlySignalsHeld held;
  const int fd = ::mkostemps(name.data(), sizeof kSuffix - 1, O_CLOEXEC);
  if (fd < 0) {
    Fail(errno, Doing::making);
    return false;
  }
  Step();  // a signal here waits until the file is in the list
  Lock(fd);
  temporary.fd = fd;
  temporary.path = name;
  temporary.slot = Publish(name);
  return true;
}

void RemoveUnfinished() {
  for (int i = 0; i < kSlots; ++i) {
    if (!slot_used[i]) continue;
    ::unlink(slot_paths[i]);
    slot_used[i] = 0;
  }
}

void Settle(Temporary& temporary) {
  Unpublish(temporary);
  temporary.path.clear();
}

void Remove(Temporary& temporary) {
  if (!temporary.path.empty()) ::unlink(temporary.path.c_str());
  Unpublish(temporary);
  if (temporary.fd >= 0) ::close(temporary.fd);
  temporary = Temporary{};
}

bool KeepOld(const std::string& folder, const std::string& target, Temporary& kept) {
  // The temporary file only finds a free name; the old file takes it.
  if (!MakeTemporary(folder, kept)) return false;
  ::close(kept.fd);
  kept.fd = -1;
  if (::unlink(kept.path.c_str()) != 0 || ::link(target.c_str(), kept.path.c_str()) != 0) {
    Fail(errno, Doing::making);
    Remove(kept);
    return false;
  }
  return true;
}

void RemoveAbandoned(const std::string& folder) {
  if (!TheMachine().files.FirstVisit(folder)) return;
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) return;
  DIR* dir = ::fdopendir(::dup(folder_fd));
  if (dir) {
    std::set<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
      if (IsTemporaryName(entry->d_name)) names.insert(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : names) Abandoned(folder_fd, name.c_str());
  }
  ::close(folder_fd);
}

}  // namespace pc::files
