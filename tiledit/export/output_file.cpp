/*
 * Keeps one flag for the whole life of a file: opening sets it, a failed write clears it and turns
 * later writes into no-ops, and finishing commits only while it holds.
 */
#include "tiledit/export/output_file.h"

#include "platform/console.h"
#include "platform/ending.h"

namespace tiledit {

OutputFile::OutputFile(std::string name, pc::Naming naming) { ok_ = file_.Open(name, naming); }

void OutputFile::Write(const void* bytes, uint32_t count) {
  if (ok_ && count > 0) ok_ = file_.BlockWrite(bytes, count) == count;
}

void OutputFile::Write(const std::string& text) {
  Write(text.data(), static_cast<uint32_t>(text.size()));
}

bool OutputFile::Finish() {
  // A repeated call gives the first result again and doesn't commit twice.
  if (finished_) return ok_;
  finished_ = true;
  ok_ = ok_ && file_.Commit();
  if (!ok_) file_.Discard();
  return ok_;
}

bool OutputFile::FinishBoth(OutputFile& first, OutputFile& second) {
  first.finished_ = second.finished_ = true;
  // Taken before the commit: if a write had already failed, its flag names the culprit and must
  // not be changed below.
  const bool both = first.ok_ && second.ok_;
  const bool done = pc::FileReplacement::CommitBoth(first.file_, second.file_);
  // Which one could not take its name: the first, or else the second.
  if (both && !done) (first.file_.Status() != 0 ? first.ok_ : second.ok_) = false;
  return done;
}

int WriteFailed(const std::string& name) {
  const std::string reason = pc::FileFailureReason();
  pc::console::WriteLn("Unable to write " + name + (reason.empty() ? "." : ": " + reason + "."));
  return pc::kStatusFailed;
}

}  // namespace tiledit
