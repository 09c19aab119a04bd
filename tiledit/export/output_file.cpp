#include "tiledit/export/output_file.h"

#include <utility>

namespace tiledit {

OutputFile::OutputFile(std::string name) : name_(std::move(name)) {
  temporary_ = pc::TempNameFor(name_);
  ok_ = file_.Rewrite(temporary_);
}

OutputFile::~OutputFile() {
  if (finished_) return;
  if (file_.IsOpen()) file_.Close();
  pc::EraseFile(temporary_);
}

void OutputFile::Write(const void* bytes, uint32_t count) {
  if (ok_ && count > 0) ok_ = file_.BlockWrite(bytes, count) == count;
}

void OutputFile::Write(const std::string& text) {
  Write(text.data(), static_cast<uint32_t>(text.size()));
}

bool OutputFile::Finish() {
  if (finished_) return ok_;
  finished_ = true;
  const bool closed = file_.IsOpen() && file_.Close();
  ok_ = ok_ && closed && pc::ReplaceFile(temporary_, name_);
  if (!ok_) pc::EraseFile(temporary_);
  return ok_;
}

}  // namespace tiledit
