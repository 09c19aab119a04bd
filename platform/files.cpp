// DOS-style files on the host's file system. Each step leaves a status, as
// the runtime's I/O result: 0 for success, else a DOS error number.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/machine.h"
#include "platform/files/dos_status.h"
#include "platform/files/faults.h"
#include "platform/files/reason.h"

namespace pc {
namespace {

using namespace files;  // the status numbers

// Gives the DOS status for an errno of a failed open. An errno not listed here, such as ENOSPC or
// ELOOP, comes out as 100, even when Rewrite was the caller.
int StatusFromErrno(int error) {
  switch (error) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES: case EPERM: case EISDIR: case EROFS: return kAccessDenied;
    default: return kDiskReadError;
  }
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// Made by the first Reset or Rewrite and kept until the DosFile is destroyed, so the status
// outlives the open file. An fd of -1 means no file is open.
struct DosFile::Impl {
  int fd = -1;
  int status = kOk;
};

// The result of this close is lost; a caller that needs to know whether it succeeded calls Close
// itself first.
DosFile::~DosFile() {
  if (impl_ && impl_->fd >= 0) ::close(impl_->fd);
  delete impl_;
}

// A file still open is closed before the new name is tried, so after a failure the earlier file is
// gone too and IsOpen is false.
bool DosFile::Reset(const std::string& name) {
  if (!impl_) impl_ = new Impl;
  if (impl_->fd >= 0) ::close(impl_->fd);
  std::string path = ResolveName(name);
  // The system lets a folder be opened read-only, so folders are sorted out beforehand and
  // reported as EISDIR, status 5.
  const bool folder = IsDirectory(path);
  // A FIFO without a writer would hold the open for ever: it opens at once
  // and reads as empty instead.
  impl_->fd = folder ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (impl_->fd < 0) {
    const int error = folder ? EISDIR : errno;
    impl_->status = folder ? kAccessDenied : StatusFromErrno(error);
    Fail(error, Doing::reading);
    return false;
  }
  ::fcntl(impl_->fd, F_SETFL, ::fcntl(impl_->fd, F_GETFL) & ~O_NONBLOCK);
  impl_->status = kOk;
  return true;
}

bool DosFile::Rewrite(const std::string& name) {
  if (!impl_) impl_ = new Impl;
  if (impl_->fd >= 0) ::close(impl_->fd);
  std::string path = ResolveName(name);
  // An existing file loses its content here, at the open, before any block is written.
  impl_->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (impl_->fd < 0) {
    impl_->status = StatusFromErrno(errno);
    Fail(errno, Doing::making);
    return false;
  }
  impl_->status = kOk;
  return true;
}

uint32_t DosFile::BlockRead(void* buffer, uint32_t count) {
  if (!IsOpen()) {
    if (impl_) impl_->status = kFileNotOpen;
    return 0;
  }
  uint32_t done = 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  // One read may deliver less than asked, so the loop goes on until count or the end. With 40
  // bytes left and count 100, it gets 40, then 0, and returns 40 with status 0.
  while (done < count) {
    ssize_t got = ::read(impl_->fd, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      impl_->status = kDiskReadError;
      Fail(errno, Doing::reading);
      return done;
    }
    if (got == 0) break;  // end of file: a short count, not an error
    done += static_cast<uint32_t>(got);
  }
  impl_->status = kOk;
  return done;
}

uint32_t DosFile::BlockWrite(const void* buffer, uint32_t count) {
  if (!IsOpen()) {
    if (impl_) impl_->status = kFileNotOpen;
    return 0;
  }
  // Counts calls of BlockWrite on an open file, not the system writes below, and fails before any
  // byte has gone out.
  if (WriteFailsNow()) {
    impl_->status = kDiskWriteError;
    Fail(ENOSPC, Doing::writing);
    return 0;
  }
  uint32_t done = 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  while (done < count) {
    ssize_t put = ::write(impl_->fd, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    // A write that returns 0 sets no errno, so it is reported as a full disk. The bytes written
    // before the failure stay in the file and are counted in the result.
    if (put <= 0) {
      impl_->status = kDiskWriteError;
      Fail(put < 0 ? errno : ENOSPC, Doing::writing);
      return done;
    }
    done += static_cast<uint32_t>(put);
  }
  impl_->status = kOk;
  return done;
}

bool DosFile::Seek(uint32_t position) {
  if (!IsOpen()) {
    if (impl_) impl_->status = kFileNotOpen;
    return false;
  }
  // A position past the end is accepted; a BlockRead there delivers 0 bytes with status 0.
  bool ok = ::lseek(impl_->fd, static_cast<off_t>(position), SEEK_SET) >= 0;
  impl_->status = ok ? kOk : kDiskReadError;
  if (!ok) Fail(errno, Doing::reading);
  return ok;
}

int32_t DosFile::Size() {
  if (!IsOpen()) {
    if (impl_) impl_->status = kFileNotOpen;
    return -1;
  }
  struct stat info;
  if (::fstat(impl_->fd, &info) != 0) {
    impl_->status = kDiskReadError;
    Fail(errno, Doing::reading);
    return -1;
  }
  impl_->status = kOk;
  return static_cast<int32_t>(info.st_size);
}

bool DosFile::Close() {
  if (!IsOpen()) {
    if (impl_) impl_->status = kFileNotOpen;
    return false;
  }
  bool ok = ::close(impl_->fd) == 0;
  if (!ok) Fail(errno, Doing::writing);
  // Forgotten even when the close failed: the system may give the same number to another file,
  // which a second close would hit.
  impl_->fd = -1;
  impl_->status = ok ? kOk : kDiskWriteError;
  return ok;
}

bool DosFile::IsOpen() const { return impl_ && impl_->fd >= 0; }

int DosFile::Status() const { return impl_ ? impl_->status : kFileNotOpen; }

bool FileExists(const std::string& name) {
  std::string path = ResolveName(name);
  // Links are followed, so a link that leads nowhere doesn't count, while a device or a FIFO does.
  return Exists(path) && !IsDirectory(path);
}

bool NameTaken(const std::string& name) {
  const std::string path = ResolveName(name);
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return false;
  // A link that leads nowhere holds no file; one that goes round in a loop does hold the name.
  return ::stat(path.c_str(), &info) == 0 || errno != ENOENT;
}

bool IsSpecialFile(const std::string& name) {
  struct stat info;
  return ::stat(ResolveName(name).c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

bool CanCreate(const std::string& name) { return CanReplace(name); }

bool EraseFile(const std::string& name) {
  std::string path = ResolveName(name);
  // A link to a folder is refused like the folder itself; for a link to a file, unlink removes the
  // link and leaves its target.
  return !IsDirectory(path) && ::unlink(path.c_str()) == 0;
}

void FailNthWrite(int n) { TheMachine().files.FailNthWrite(n); }

}  // namespace pc
