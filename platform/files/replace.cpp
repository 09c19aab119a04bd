#include "platform/files/replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/files/dos_path.h"
#include "platform/files/dos_status.h"
#include "platform/files/faults.h"
#include "platform/files/file_lock.h"
#include "platform/files/links.h"
#include "platform/files/reason.h"
#include "platform/files/temporaries.h"
#include "platform/machine.h"

namespace pc {
namespace {

using files::Doing;

constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file
constexpr mode_t kModeBits = 07777;

enum class Kind { new_file, regular, in_place };

// Writes all count bytes at the file's position (or at offset), going on
// after interruptions; done counts what was taken. The error, or 0.
int PutAll(int fd, const uint8_t* bytes, uint32_t count, std::optional<off_t> offset,
           uint32_t& done) {
  while (done < count) {
    const ssize_t put = offset ? ::pwrite(fd, bytes + done, count - done, *offset + done)
                               : ::write(fd, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return put < 0 ? errno : ENOSPC;  // nothing taken: no room
    done += static_cast<uint32_t>(put);
  }
  return 0;
}

// Where a name's content goes, and what is there now.
struct Target {
  Kind kind = Kind::new_file;
  std::string path;
  std::string folder;
  struct stat old = {};
};

mode_t Umask() {
  static const mode_t mask = [] {
    const mode_t current = ::umask(0);
    ::umask(current);
    return current;
  }();
  return mask;
}

std::string Found(const std::string& name, Naming naming) {
  return naming == Naming::dos ? ResolveName(name) : ResolveFolders(name);
}

bool FindTarget(const std::string& name, Naming naming, Target& target) {
  if (name.empty()) {
    files::Fail(ENOENT, Doing::making);
    return false;
  }
  target.path = files::FollowLinks(Found(name, naming));
  if (target.path.empty()) {
    files::Fail(errno, Doing::writing);
    return false;
  }
  target.folder = files::FolderOf(target.path);
  if (::stat(target.path.c_str(), &target.old) != 0) {
    if (errno != ENOENT) {
      files::Fail(errno, Doing::reading);
      return false;
    }
    struct stat folder;
    if (::stat(target.folder.c_str(), &folder) != 0) {
      files::Fail(errno, Doing::making);
      return false;
    }
    if (!S_ISDIR(folder.st_mode)) {
      files::Fail(ENOTDIR, Doing::making);
      return false;
    }
    target.kind = Kind::new_file;
    return true;
  }
  if (S_ISDIR(target.old.st_mode)) {
    files::Fail(EISDIR, Doing::writing);
    return false;
  }
  if (S_ISSOCK(target.old.st_mode)) {
    files::Fail("it is a socket, which can't be written");
    return false;
  }
  target.kind = S_ISREG(target.old.st_mode) ? Kind::regular : Kind::in_place;
  // A file that may not be written is not replaced either.
  if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    files::Fail(errno, Doing::writing);
    return false;
  }
  return true;
}

// The new file takes the old one's owner and group where it may, then its
// mode (a change of owner may clear the set-id bits).
void KeepOwnerAndMode(int fd, const Target& target) {
  if (target.kind == Kind::new_file) {
    ::fchmod(fd, kNewFileMode & ~Umask());
    return;
  }
  struct stat now;
  if (::fstat(fd, &now) == 0 && (now.st_uid != target.old.st_uid || now.st_gid != target.old.st_gid)) {
    if (::fchown(fd, target.old.st_uid, target.old.st_gid) != 0) {
      ::fchown(fd, static_cast<uid_t>(-1), target.old.st_gid);
    }
  }
  ::fchmod(fd, target.old.st_mode & kModeBits);
}

// Renames the finished temporary over the target. A held file that wasn't
// there when it was taken is made only if still not there: two programs
// making one new map at once don't lose the first one's. The web page's C
// library has no renameat2; there one program runs at a time.
bool PutInPlace(const std::string& temporary, const Target& target) {
#ifdef RENAME_NOREPLACE
  if (files::HeldUnmade(target.path)) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.path.c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    if (errno == EEXIST) {
      files::Fail("another program made it meanwhile");
      return false;
    }
    if (errno != EINVAL && errno != ENOSYS) {
      files::Fail(errno, Doing::making);
      return false;
    }
  }
#endif
  if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
    files::Fail(errno, Doing::making);
    return false;
  }
  return true;
}

// Flushing the folder makes the rename itself last; a filesystem that can't
// flush folders has nothing more to give.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool synced = files::Sync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  const int error = errno;
  ::close(fd);
  if (!synced) files::Fail(error, Doing::writing);
  return synced;
}

// A device, or a FIFO with a reader, opened for writing. Opening a FIFO
// without one would wait for ever: it is refused at once instead, and the
// writes after the open wait for the reader as they should.
int OpenInPlace(const Target& target) {
  const bool fifo = S_ISFIFO(target.old.st_mode);
  const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (fifo ? O_NONBLOCK : 0));
  if (fd < 0) {
    if (fifo && errno == ENXIO) {
      files::Fail("it is a FIFO that no program reads");
    } else {
      files::Fail(errno, Doing::writing);
    }
    return -1;
  }
  if (fifo) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

struct FileReplacement::Impl {
  Target target;
  files::Temporary temporary;  // for a regular or a new file
  int device_fd = -1;          // for a target written in place
  int status = files::kFileNotOpen;
  bool failed = false;

  int Fd() const { return target.kind == Kind::in_place ? device_fd : temporary.fd; }
};

FileReplacement::FileReplacement() : impl_(std::make_unique<Impl>()) {}

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::Open(const std::string& name, Naming naming) {
  Discard();
  Impl& it = *impl_;
  it.failed = false;
  it.status = files::kAccessDenied;
  if (!FindTarget(name, naming, it.target)) return false;
  if (it.target.kind == Kind::in_place) {
    it.device_fd = OpenInPlace(it.target);
    if (it.device_fd < 0) return false;
  } else {
    files::RemoveAbandoned(it.target.folder);
    if (!files::MakeTemporary(it.target.folder, it.temporary)) return false;
  }
  files::Step();
  it.status = files::kOk;
  return true;
}

uint32_t FileReplacement::BlockWrite(const void* buffer, uint32_t count) {
  Impl& it = *impl_;
  if (!IsOpen()) {
    it.status = files::kFileNotOpen;
    return 0;
  }
  uint32_t done = 0;
  int error = 0;
  if (files::WriteFailsNow()) {
    error = ENOSPC;  // a planned failure stands for a full disk
  } else {
    error = PutAll(it.Fd(), static_cast<const uint8_t*>(buffer), count, std::nullopt, done);
  }
  EndWrite(it, error);
  return done;
}

bool FileReplacement::WriteAt(uint32_t offset, const void* buffer, uint32_t count) {
  Impl& it = *impl_;
  if (!IsOpen()) {
    it.status = files::kFileNotOpen;
    return false;
  }
  uint32_t done = 0;
  int error = 0;
  if (files::WriteFailsNow()) {
    error = ENOSPC;  // a planned failure stands for a full disk
  } else if (it.target.kind == Kind::in_place) {
    error = ESPIPE;  // what a device took is gone
  } else {
    error = PutAll(it.Fd(), static_cast<const uint8_t*>(buffer), count, off_t{offset}, done);
  }
  EndWrite(it, error);
  return error == 0;
}

void FileReplacement::EndWrite(Impl& it, int error) {
  if (error != 0) {
    files::Fail(error, Doing::writing);
    it.failed = true;
    it.status = files::kDiskWriteError;
  } else {
    it.status = files::kOk;
  }
  files::Step();
}

bool FileReplacement::Commit() {
  Impl& it = *impl_;
  if (!IsOpen() || it.failed) {
    Discard();
    it.status = files::kDiskWriteError;
    return false;
  }
  Prepare();
  return Flush() && Place() && Finish(true);
}

void FileReplacement::Prepare() {
  Impl& it = *impl_;
  if (it.target.kind == Kind::in_place) return;
  KeepOwnerAndMode(it.temporary.fd, it.target);
  files::StartWriting(it.temporary.fd);
}

bool FileReplacement::Flush() {
  Impl& it = *impl_;
  if (it.target.kind == Kind::in_place) {
    bool done = true;
    // Devices that can't be flushed (most can't) have taken it already.
    if (files::Sync(it.device_fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
      files::Fail(errno, Doing::writing);
      done = false;
    }
    if (::close(it.device_fd) != 0 && done) {
      files::Fail(errno, Doing::writing);
      done = false;
    }
    it.device_fd = -1;
    it.status = done ? files::kOk : files::kDiskWriteError;
    return done;
  }
  if (files::Sync(it.temporary.fd) != 0) {
    files::Fail(errno, Doing::writing);
    Discard();
    it.status = files::kDiskWriteError;
    return false;
  }
  files::Step();
  return true;
}

bool FileReplacement::Place() {
  Impl& it = *impl_;
  if (it.target.kind == Kind::in_place) return true;
  if (!PutInPlace(it.temporary.path, it.target)) {
    Discard();
    it.status = files::kDiskWriteError;
    return false;
  }
  files::Settle(it.temporary);
  files::HandOverLock(it.target.path, it.temporary.fd);
  files::Step();
  return true;
}

bool FileReplacement::Finish(bool sync_folder) {
  Impl& it = *impl_;
  if (it.target.kind == Kind::in_place) return it.status == files::kOk;
  const bool done = !sync_folder || SyncFolder(it.target.folder);
  files::Step();
  files::Remove(it.temporary);  // closes it, and so lets go of its lock
  it.status = done ? files::kOk : files::kDiskWriteError;
  return done;
}

// Both files reach the disk before either is renamed, the second's writing
// out begun before the first is flushed, so that a journaling file system
// can take both in one flush of its journal; a folder that takes both is
// flushed once, after both renames.
bool FileReplacement::CommitBoth(FileReplacement& first, FileReplacement& second) {
  Impl& one = *first.impl_;
  Impl& two = *second.impl_;
  const bool first_ready = first.IsOpen() && !one.failed;
  if (!first_ready || !second.IsOpen() || two.failed) {
    (first_ready ? two : one).status = files::kDiskWriteError;
    first.Discard();
    second.Discard();
    return false;
  }
  files::Temporary kept;
  if (one.target.kind == Kind::regular && !files::KeepOld(one.target.folder, one.target.path, kept)) {
    first.Discard();
    second.Discard();
    one.status = two.status = files::kDiskWriteError;
    return false;
  }
  const Kind first_kind = one.target.kind;
  const std::string first_path = one.target.path;
  first.Prepare();
  second.Prepare();
  if (!first.Flush()) {
    files::Remove(kept);
    second.Discard();
    return false;
  }
  if (!second.Flush()) {
    files::Remove(kept);
    first.Discard();
    return false;
  }
  // A signal between the two renames would leave the new first beside the
  // old second: it waits until both are in place, or the first given back.
  // (During the flushes it may come: both targets are still as they were.)
  const files::DeadlySignalsHeld held;
  if (!first.Place()) {
    files::Remove(kept);
    second.Discard();
    return false;
  }
  if (second.Place()) {
    const bool one_folder = first_kind != Kind::in_place && two.target.kind != Kind::in_place &&
                            one.target.folder == two.target.folder;
    const bool first_done = first.Finish(true);
    const bool second_done = second.Finish(!one_folder);
    files::Remove(kept);
    return first_done && second_done;
  }
  // The reason the second failed stays the one said.
  const std::string reason = TheMachine().files.FailureReason();
  first.Finish(false);
  if (first_kind == Kind::regular) {
    if (::rename(kept.path.c_str(), first_path.c_str()) == 0) files::Settle(kept);
    SyncFolder(files::FolderOf(first_path));
  } else if (first_kind == Kind::new_file) {
    ::unlink(first_path.c_str());
    SyncFolder(files::FolderOf(first_path));
  }
  files::Remove(kept);
  files::Fail(reason);
  return false;  // the first one's status says it was put in place (and back)
}

void FileReplacement::Discard() {
  Impl& it = *impl_;
  files::Remove(it.temporary);
  if (it.device_fd >= 0) ::close(it.device_fd);
  it.device_fd = -1;
}

bool FileReplacement::IsOpen() const {
  return impl_->temporary.fd >= 0 || impl_->device_fd >= 0;
}

int FileReplacement::Status() const { return impl_->status; }

const std::string& FileReplacement::Destination() const { return impl_->target.path; }

bool CanWriteInPlace(const std::string& name, Naming naming) {
  Target target;
  if (!FindTarget(name, naming, target)) return false;
  return target.kind != Kind::new_file || CanReplace(name, naming);
}

std::string DestinationOf(const std::string& name, Naming naming) {
  return files::FollowLinks(Found(name, naming));
}

bool CanReplace(const std::string& name, Naming naming) {
  Target target;
  if (!FindTarget(name, naming, target)) return false;
  if (target.kind == Kind::in_place) return true;
  // The one sure test of a folder: make a temporary file in it.
  files::Temporary probe;
  if (!files::MakeTemporary(target.folder, probe)) return false;
  files::Remove(probe);
  return true;
}

}  // namespace pc
