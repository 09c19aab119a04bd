// DOS-style files: open, create, block read and write with a count, seek,
// size, close, and a status after each step. Names that don't exist exactly
// are looked up ignoring case, as DOS would (platform/files/dos_path.h).
// Programs write their files with FileReplacement (platform/files/replace.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "platform/files/faults.h"

#include "platform/files/dos_path.h"
#include "platform/files/file_lock.h"
#include "platform/files/output_check.h"
#include "platform/files/replace.h"

namespace pc {

class DosFile {
 public:
  DosFile() = default;
  ~DosFile();  // closes a file still open
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  bool Reset(const std::string& name);    // open an existing file for reading
  bool Rewrite(const std::string& name);  // create, or truncate an existing one
  uint32_t BlockRead(void* buffer, uint32_t count);  // bytes delivered
  uint32_t BlockWrite(const void* buffer, uint32_t count);
  bool Seek(uint32_t position);
  int32_t Size();
  bool Close();
  bool IsOpen() const;
  int Status() const;  // 0 when the last step succeeded

 private:
  struct Impl;
  Impl* impl_ = nullptr;
};

// A name is a text: at most this many characters. Programs refuse a name
// that would have to be cut.
constexpr size_t kMaxFileName = 255;

bool FileExists(const std::string& name);
// Whether anything at all is there under the name: a file, a folder, a
// device, links that go round in a loop; not a link that leads nowhere.
bool NameTaken(const std::string& name);
// Whether a FIFO, a device or a socket is there under the name: something a
// file can't be read from and put back into, as a map is.
bool IsSpecialFile(const std::string& name);
// Whether the file could be written (see FileReplacement), without touching it.
bool CanCreate(const std::string& name);
bool EraseFile(const std::string& name);

// Why the last file operation that failed did so, in a user's words ("the
// folder is read-only", "the disk is full", "the name is too long", ...);
// empty when none has failed.
std::string FileFailureReason();

// For tests of data safety: the Nth block write from now fails, as on a full
// disk (0: none). VEK2_FAIL_WRITE sets the same at start.
void FailNthWrite(int n);

namespace devices {

// The files as the machine holds them: what lives beyond one DosFile or one
// FileReplacement.
class Files {
 public:
  explicit Files(const files::FaultPlan& plan) : plan_(plan) {}

  // Test faults: VEK2_FAIL_WRITE and VEK2_KILL_AT (platform/files/faults.h).
  void FailNthWrite(int n);
  bool WriteFailsNow();
  void Step();

  // Why the last file operation that failed did so.
  void Fail(const std::string& reason) { failure_reason_ = reason; }
  const std::string& FailureReason() const { return failure_reason_; }

  // True the first time a folder is asked for since power-on: its abandoned
  // temporary files are looked for once a run.
  bool FirstVisit(const std::string& folder) { return visited_folders_.insert(folder).second; }

  // The machine's own outputs and its input script, which every check of
  // the run's files takes in.
  OutputCheck& MachineFiles() { return machine_files_; }

 private:
  OutputCheck machine_files_;
  files::FaultPlan plan_;
  int writes_ = 0;
  int steps_ = 0;
  std::string failure_reason_;
  std::set<std::string> visited_folders_;
};

}  // namespace devices
}  // namespace pc
