#include "tiledit/export/output_file.h"

namespace tiledit {

OutputFile::OutputFile(std::string name) { ok_ = file_.Open(name); }

void OutputFile::Write(const void* bytes, uint32_t count) {
  if (ok_ && count > 0) ok_ = file_.BlockWrite(bytes, count) == count;
}

void OutputFile::Write(const std::string& text) {
  Write(text.data(), static_cast<uint32_t>(text.size()));
}

bool OutputFile::Finish() {
  if (finished_) return ok_;
  finished_ = true;
  ok_ = ok_ && file_.Commit();
  if (!ok_) file_.Discard();
  return ok_;
}

}  // namespace tiledit
