// A file the display code writes (a snapshot, a screen dump, a recording):
// written whole beside its target and put in its place in one step by the
// machine's pc::FileReplacement, under exactly the name given. The window
// module can't call into the program, so it asks its Host for one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pc::display {

class OutputFile {
 public:
  virtual ~OutputFile() = default;  // what was not committed is thrown away
  // False once anything failed, opening included.
  virtual bool Write(const void* bytes, uint32_t count) = 0;
  // Puts what was written in the target's place; false when that fails.
  virtual bool Commit() = 0;
  // Why the file failed, in a user's words.
  virtual std::string Reason() const = 0;
};

// Starts the new content of path (never null).
std::unique_ptr<OutputFile> OpenOutputFile(const std::string& path);

}  // namespace pc::display
