// A file written whole (pc::FileReplacement): beside its name, which it
// takes only once everything is written, so a failure leaves the old file as
// it was. Exports are written under exactly the name given, the kit's own
// files (a map, a palette) under their DOS names.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace tiledit {

class OutputFile {
 public:
  explicit OutputFile(std::string name, pc::Naming naming = pc::Naming::exact);
  // A file not finished is thrown away.
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // A failed write is remembered; Finish then fails.
  void Write(const void* bytes, uint32_t count);
  void Write(const std::string& text);
  // Closes the file and gives it its name. False when anything failed.
  bool Finish();
  // Nothing failed so far (the target was found writable, every write taken).
  bool Good() const { return ok_; }
  // Both get their names, or neither keeps its new content: a map and its
  // tileset.
  static bool FinishBoth(OutputFile& first, OutputFile& second);

 private:
  pc::FileReplacement file_;
  bool ok_ = false;
  bool finished_ = false;
};

// Says on the console that NAME could not be written, with the file
// system's reason where there is one ("Unable to write LEVEL1.VKM: ..."),
// and gives the status of a failed command.
int WriteFailed(const std::string& name);

}  // namespace tiledit
