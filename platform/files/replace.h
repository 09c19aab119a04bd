// Writing a file so that a failure never costs the old one: the new content
// is written whole beside the target and put in its place in one step.
//
// - The target is found as DOS would (every part of the path ignoring case).
// - A symbolic link is written through: the file it finally leads to is
//   replaced, beside itself, and the link stays.
// - A device or a FIFO is written in place; a folder or a socket is refused.
// - A regular file is replaced by a temporary file made in its folder
//   (exclusively, under an unpredictable name), flushed to disk before the
//   rename, the folder flushed after it. The new file keeps the old one's
//   mode, and its owner and group where the process may set them. A file
//   with several hard links is replaced under this name; its other names
//   keep the old content whole.
// - A file that is read-only is not replaced.
// Every failure leaves its reason for pc::FileFailureReason.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pc {

// How a name is found: as DOS would (every part ignoring case: the kit's own
// files), or exactly as given in its last part, the folders on the way found
// ignoring case (files of today's formats: PNG, CSV, TMX, TMJ, GIF, WAV).
enum class Naming { dos, exact };

class FileReplacement {
 public:
  FileReplacement();
  ~FileReplacement();  // what was not committed is thrown away
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Starts the new content of name.
  // A FIFO that no program reads is refused at once, never waited on.
  bool Open(const std::string& name, Naming naming = Naming::dos);
  // Bytes written; a short count is a failure and the status says so.
  uint32_t BlockWrite(const void* buffer, uint32_t count);
  // Writes count bytes over what was written, offset bytes from its start:
  // a header whose sizes are known only at the end. False when it fails; a
  // target written in place can't be written over.
  bool WriteAt(uint32_t offset, const void* buffer, uint32_t count);
  // Puts what was written in place of the target. False, with the target as
  // it was, when anything failed since Open.
  bool Commit();
  // Throws away what was written; the target stays as it was.
  void Discard();
  // Puts both in place, or neither: when the second can't be put in place,
  // the first target is given back its old file (or removed, when it was
  // new). Targets written in place can't be given back.
  static bool CommitBoth(FileReplacement& first, FileReplacement& second);
  bool IsOpen() const;
  int Status() const;  // 0 when the last step succeeded, as DosFile's
  // Where the content lands: the target with its case found and its links
  // followed.
  const std::string& Destination() const;

 private:
  struct Impl;
  void EndWrite(Impl& it, int error);  // the status and fault step after a write
  // Commit's steps, apart so that CommitBoth takes two files through each
  // in turn: the new file's owner and mode (and its writing out begun),
  // its content on the disk, the rename, the folder on the disk. Flush and
  // Place throw the replacement away when they fail.
  void Prepare();
  bool Flush();
  bool Place();
  bool Finish(bool sync_folder);
  std::unique_ptr<Impl> impl_;
};

// Whether FileReplacement could write name, without touching it.
bool CanReplace(const std::string& name, Naming naming = Naming::dos);
// Whether name could be written where it is, emptied or made (as the
// machine's own outputs are), without touching it.
bool CanWriteInPlace(const std::string& name, Naming naming = Naming::dos);
// Where name's content would land: its case found (as naming says) and its
// links followed; empty for a link loop.
std::string DestinationOf(const std::string& name, Naming naming = Naming::dos);

}  // namespace pc
