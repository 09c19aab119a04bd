// An exclusive hold on a file that is read, changed and written back (a
// map in TILEDIT for as long as it is open, in IMGCONV --tiles for the run),
// so that two programs never change it at once and lose one's update. A
// second program waits a moment for it, then is refused, as editors refuse a
// file open elsewhere.
//
// The hold outlives the file's replacement: when FileReplacement puts a new
// file in a held file's place, the hold goes over to the new file.
#pragma once

#include <string>

namespace pc {

// How long a file held elsewhere is waited for.
constexpr int kFileLockWaitMs = 3000;

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();  // lets go
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Holds the file at name (its case found as DOS would, links followed).
  // False, with the reason kept for FileFailureReason, when another program
  // still held it after kFileLockWaitMs. A file not there yet is held from
  // the moment it is written.
  bool Take(const std::string& name);
  void Release();

 private:
  std::string path_;  // where it leads; empty when nothing is held
};

namespace files {

// FileReplacement has put a new file (open as fd, and locked) at path: a
// hold on path goes over to it.
void HandOverLock(const std::string& path, int fd);

// Whether path is held while no file is there yet: a new file put there
// must not replace one another program made meanwhile.
bool HeldUnmade(const std::string& path);

}  // namespace files
}  // namespace pc
