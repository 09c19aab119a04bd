// DOS-style files: open, create, block read and write with a count, seek,
// size, close, and a status after each step. Names that don't exist exactly
// are looked up ignoring case, as DOS would.
#pragma once

#include <cstdint>
#include <string>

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

// The name a file is found under: the exact name when it exists, else the one
// file in its directory matching it ignoring case, else the name unchanged.
std::string ResolveName(const std::string& name);

bool FileExists(const std::string& name);
// Whether the file could be created or rewritten, without emptying it.
bool CanCreate(const std::string& name);
bool EraseFile(const std::string& name);
// A fresh name in the same directory as target, for a write-then-rename.
std::string TempNameFor(const std::string& target);
// Renames from over to (the existing file matching to ignoring case).
bool ReplaceFile(const std::string& from, const std::string& to);

// For tests of data safety: the Nth block write from now fails (0: none).
// VEK2_FAIL_WRITE sets the same at start.
void FailNthWrite(int n);

namespace devices {

// The files as the machine holds them: what lives beyond one DosFile.
class Files {
 public:
  explicit Files(int fail_write) { FailNthWrite(fail_write); }

  void FailNthWrite(int n) { writes_until_failure_ = n > 0 ? n : 0; }
  // A planned write failure counts down with every block write.
  bool WriteFailsNow() { return writes_until_failure_ != 0 && --writes_until_failure_ == 0; }
  // Numbers for fresh temporary names, counting from 1 at power-on.
  unsigned NextTempNumber() { return ++temp_counter_; }

 private:
  int writes_until_failure_ = 0;  // 0: no failure planned
  unsigned temp_counter_ = 0;
};

}  // namespace devices
}  // namespace pc
