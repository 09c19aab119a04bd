#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "platform/files/reason.h"
#include "platform/files/replace.h"

namespace pc {
namespace {

constexpr int kRetryMs = 50;

// The files this program holds: where each leads, and the open file whose
// lock holds it (-1 for one not written yet).
std::map<std::string, int>& Held() {
  static std::map<std::string, int> held;
  return held;
}

void Pause(int ms) {
  timespec pause{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

enum class Try { held, busy, missing, failed };

// One try at the file now at path: locked, and still the file under that
// name once locked (a replacement may have put another one there).
Try TryOnce(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Try::missing : Try::failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    fd = -1;
    // A file system without locks holds nothing against anyone.
    return busy ? Try::busy : Try::missing;
  }
  struct stat locked, now;
  if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &now) == 0 && locked.st_dev == now.st_dev &&
      locked.st_ino == now.st_ino) {
    return Try::held;
  }
  ::close(fd);
  fd = -1;
  return Try::busy;  // replaced meanwhile: try the new one
}

}  // namespace

FileLock::~FileLock() { Release(); }

bool FileLock::Take(const std::string& name) {
  Release();
  const std::string path = DestinationOf(name);
  if (path.empty()) {
    files::Fail(ELOOP, files::Doing::reading);
    return false;
  }
  for (int waited = 0;; waited += kRetryMs) {
    int fd = -1;
    switch (TryOnce(path, fd)) {
      case Try::held:
      case Try::missing:
        Held()[path] = fd;
        path_ = path;
        return true;
      case Try::failed:
        files::Fail(errno, files::Doing::reading);
        return false;
      case Try::busy:
        break;
    }
    if (waited >= kFileLockWaitMs) break;
    Pause(kRetryMs);
  }
  files::Fail("it is open in another program (waited " + std::to_string(kFileLockWaitMs / 1000) +
              " seconds)");
  return false;
}

void FileLock::Release() {
  if (path_.empty()) return;
  const auto it = Held().find(path_);
  if (it != Held().end()) {
    if (it->second >= 0) ::close(it->second);
    Held().erase(it);
  }
  path_.clear();
}

namespace files {

void HandOverLock(const std::string& path, int fd) {
  const auto it = Held().find(path);
  if (it == Held().end()) return;
  // The new file is locked already (every temporary file is); a second
  // descriptor keeps that lock once the writer closes its own.
  const int kept = ::dup(fd);
  if (kept < 0) return;
  ::fcntl(kept, F_SETFD, FD_CLOEXEC);
  if (it->second >= 0) ::close(it->second);
  it->second = kept;
}

bool HeldUnmade(const std::string& path) {
  const auto it = Held().find(path);
  return it != Held().end() && it->second < 0;
}

}  // namespace files
}  // namespace pc
