// DOS-style files on the host's file system. Each step leaves a status, as
// the runtime's I/O result: 0 for success, else a DOS error number.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>
#include <algorithm>

#include "platform/machine.h"

namespace pc {
namespace {

constexpr int kOk = 0;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kDiskReadError = 100;
constexpr int kDiskWriteError = 101;
constexpr int kFileNotOpen = 103;

int StatusFromErrno(int error) {
  switch (error) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES: case EPERM: case EISDIR: case EROFS: return kAccessDenied;
    default: return kDiskReadError;
  }
}

struct Split {
  std::string directory;  // with its trailing slash, or empty
  std::string base;
};

Split SplitName(const std::string& name) {
  size_t slash = name.rfind('/');
  if (slash == std::string::npos) return {"", name};
  return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteFailsNow() { return TheMachine().files.WriteFailsNow(); }

}  // namespace

struct DosFile::Impl {
  int fd = -1;
  int status = kOk;
};

DosFile::~DosFile() {
  if (impl_ && impl_->fd >= 0) ::close(impl_->fd);
  delete impl_;
}

bool DosFile::Reset(const std::string& name) {
  if (!impl_) impl_ = new Impl;
  if (impl_->fd >= 0) ::close(impl_->fd);
  std::string path = ResolveName(name);
  impl_->fd = IsDirectory(path) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (impl_->fd < 0) {
    impl_->status = IsDirectory(path) ? kAccessDenied : StatusFromErrno(errno);
    return false;
  }
  impl_->status = kOk;
  return true;
}

bool DosFile::Rewrite(const std::string& name) {
  if (!impl_) impl_ = new Impl;
  if (impl_->fd >= 0) ::close(impl_->fd);
  std::string path = ResolveName(name);
  impl_->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (impl_->fd < 0) {
    impl_->status = StatusFromErrno(errno);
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
  while (done < count) {
    ssize_t got = ::read(impl_->fd, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      impl_->status = kDiskReadError;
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
  if (WriteFailsNow()) {
    impl_->status = kDiskWriteError;
    return 0;
  }
  uint32_t done = 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  while (done < count) {
    ssize_t put = ::write(impl_->fd, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      impl_->status = kDiskWriteError;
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
  bool ok = ::lseek(impl_->fd, static_cast<off_t>(position), SEEK_SET) >= 0;
  impl_->status = ok ? kOk : kDiskReadError;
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
  impl_->fd = -1;
  impl_->status = ok ? kOk : kDiskWriteError;
  return ok;
}

bool DosFile::IsOpen() const { return impl_ && impl_->fd >= 0; }

int DosFile::Status() const { return impl_ ? impl_->status : kFileNotOpen; }

std::string ResolveName(const std::string& name) {
  if (name.empty() || Exists(name)) return name;
  Split split = SplitName(name);
  if (split.base.empty()) return name;
  DIR* dir = ::opendir(split.directory.empty() ? "." : split.directory.c_str());
  if (!dir) return name;
  // Should several names match, the first in byte order is taken, so the
  // choice doesn't depend on the order of the directory.
  std::vector<std::string> matches;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, split.base.c_str()) != 0) continue;
    if (IsDirectory(split.directory + entry->d_name)) continue;
    matches.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  if (matches.empty()) return name;
  return split.directory + *std::min_element(matches.begin(), matches.end());
}

bool FileExists(const std::string& name) {
  std::string path = ResolveName(name);
  return Exists(path) && !IsDirectory(path);
}

bool CanCreate(const std::string& name) {
  std::string path = ResolveName(name);
  if (IsDirectory(path)) return false;
  if (Exists(path)) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);  // no O_TRUNC: keep its contents
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(path.c_str());
  return true;
}

bool EraseFile(const std::string& name) {
  std::string path = ResolveName(name);
  return !IsDirectory(path) && ::unlink(path.c_str()) == 0;
}

std::string TempNameFor(const std::string& target) {
  Split split = SplitName(target);
  for (;;) {
    std::string candidate = split.directory + "~vek2-" + std::to_string(::getpid()) + "-" +
                            std::to_string(TheMachine().files.NextTempNumber()) + ".tmp";
    if (!Exists(candidate)) return candidate;
  }
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), ResolveName(to).c_str()) == 0;
}

void FailNthWrite(int n) { TheMachine().files.FailNthWrite(n); }

}  // namespace pc
