// A file written whole (pc::FileReplacement): beside its name, which it
// takes only once everything is written, so a failure leaves the old file as
// it was.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace tiledit {

class OutputFile {
 public:
  explicit OutputFile(std::string name);
  // A file not finished is thrown away.
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // A failed write is remembered; Finish then fails.
  void Write(const void* bytes, uint32_t count);
  void Write(const std::string& text);
  // Closes the file and gives it its name. False when anything failed.
  bool Finish();

 private:
  pc::FileReplacement file_;
  bool ok_ = false;
  bool finished_ = false;
};

}  // namespace tiledit
