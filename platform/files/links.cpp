/*
 * Splits paths at the last slash and follows symbolic links by hand, so that a chain ending at a
 * file not yet made still gives that file's path. An empty result means the chain couldn't be
 * followed.
 */
#include "platform/files/links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace pc::files {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows on one lookup

}  // namespace

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  // The extra pass looks at where the last link led: a chain of 40 links resolves, one of 41 ends
  // in ELOOP.
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0) {
      // Nothing there yet: the chain ends at a file still to be made.
      return errno == ENOENT ? current : std::string();
    }
    if (!S_ISLNK(info.st_mode)) return current;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
    if (length <= 0) return {};
    std::string next(target, static_cast<size_t>(length));
    // A relative target counts from the link's own folder: a/b pointing to c becomes a/c.
    if (next.front() != '/' && current.find('/') != std::string::npos) {
      const std::string folder = FolderOf(current);
      next = (folder == "/" ? folder : folder + "/") + next;
    }
    current = next;
  }
  errno = ELOOP;
  return {};
}

}  // namespace pc::files
