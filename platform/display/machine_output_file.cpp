// The machine's side of the display code's files: FileReplacement.
#include "platform/display/output_file.h"
#include "platform/files.h"

namespace pc::display {
namespace {

class ReplacingFile final : public OutputFile {
 public:
  explicit ReplacingFile(const std::string& path) {
    ok_ = file_.Open(path, Naming::exact);
    if (!ok_) reason_ = FileFailureReason();
  }
  bool Write(const void* bytes, uint32_t count) override {
    // Skipped after an earlier failure, so no later bytes follow a gap. A short write counts as
    // failed.
    if (ok_ && count > 0) ok_ = file_.BlockWrite(bytes, count) == count;
    // Asked only while no reason is held, so the first failure's words stay.
    if (!ok_ && reason_.empty()) reason_ = FileFailureReason();
    return ok_;
  }
  bool Commit() override {
    // The short circuit keeps a file with a failed open or write from being committed, so partial
    // content never replaces the target.
    ok_ = ok_ && file_.Commit();
    if (!ok_ && reason_.empty()) reason_ = FileFailureReason();
    return ok_;
  }
  std::string Reason() const override { return reason_; }

 private:
  FileReplacement file_;
  bool ok_ = false;
  std::string reason_;
};

}  // namespace

std::unique_ptr<OutputFile> OpenOutputFile(const std::string& path) {
  return std::make_unique<ReplacingFile>(path);
}

}  // namespace pc::display
