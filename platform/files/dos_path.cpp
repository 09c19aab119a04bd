#include "platform/files/dos_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/files/links.h"

namespace pc {
namespace {

bool Present(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The entry of folder (with its trailing slash, or empty for the current
// one) that matches part ignoring case: a folder when one is wanted, else
// anything but a folder.
std::optional<std::string> MatchIgnoringCase(const std::string& folder, const std::string& part,
                                             bool want_folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::vector<std::string> matches;
  while (dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, part.c_str()) != 0) continue;
    if (IsFolder(folder + entry->d_name) != want_folder) continue;
    matches.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  if (matches.empty()) return std::nullopt;
  // The first in byte order, so the choice doesn't depend on the folder's order.
  return *std::min_element(matches.begin(), matches.end());
}

std::vector<std::string> Parts(const std::string& name) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    parts.push_back(name.substr(start, slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// What tells a file apart: its device and inode once it exists, else its
// folder's and its name ignoring case.
struct Identity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // a file still to be made: its name in lower case
};

Identity IdentityOf(const std::string& given) {
  Identity identity;
  std::string path = files::FollowLinks(ResolveName(given));
  if (path.empty()) path = given;
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    identity.exists = true;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    return identity;
  }
  identity.name = Lower(files::BaseOf(path));
  if (::stat(files::FolderOf(path).c_str(), &info) == 0) {
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
  } else {
    identity.name = Lower(path);  // no folder to tell it by: the whole name
  }
  return identity;
}

}  // namespace

std::string ResolveName(const std::string& name) {
  if (name.empty() || Present(name)) return name;
  const std::vector<std::string> parts = Parts(name);
  std::string resolved;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool last = i + 1 == parts.size();
    std::string next = resolved + part;
    if (!part.empty() && part != "." && part != ".." && !Present(next)) {
      std::optional<std::string> match = MatchIgnoringCase(resolved, part, !last);
      if (!match) {
        // Nothing matches: the rest of the name stays as it was given.
        for (size_t j = i; j < parts.size(); ++j) resolved += parts[j] + (j + 1 < parts.size() ? "/" : "");
        return resolved;
      }
      next = resolved + *match;
    }
    resolved = last ? next : next + "/";
  }
  return resolved;
}

std::string ResolveFolders(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos || slash == 0) return name;
  // "/." makes the folder's last part an inner one, which only a folder matches.
  const std::string folder = ResolveName(name.substr(0, slash) + "/.");
  return folder.substr(0, folder.size() - 2) + name.substr(slash);
}

bool SameFile(const std::string& a, const std::string& b) {
  const Identity first = IdentityOf(a);
  const Identity second = IdentityOf(b);
  return first.exists == second.exists && first.device == second.device &&
         first.inode == second.inode && first.name == second.name;
}

}  // namespace pc
