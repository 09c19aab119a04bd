/*
 * Keeps a run's targets in three lists that Add fills side by side, so one index means the same
 * file, kind and staged copy in all of them. The calls go in order: Add for each target,
 * CheckOrFail, a Stage call per target, then CommitOrFail. A failure ends the run through Fail, so
 * the checking and writing methods return no status.
 */
#include "imgconv/output_set.h"

#include "imgconv/conversion.h"
#include "kit/palette_block.h"
#include "platform/files.h"

void OutputSet::Add(const std::string& role, const std::string& name, pc::FileKind kind) {
  files_.push_back({role, name});
  kinds_.push_back(kind);
  staged_.emplace_back(name, pc::NamingOf(kind));
}

void OutputSet::CheckOrFail(const std::vector<RunFile>& sources) const {
  // Sources go first, so an overlong source name is reported before a target's.
  std::vector<RunFile> all = sources;
  all.insert(all.end(), files_.begin(), files_.end());
  const std::string long_name = LongNameAmong(all);
  if (!long_name.empty()) Fail(long_name);
  pc::OutputCheck check;
  for (const RunFile& source : sources) check.Input(source.name, source.role);
  for (size_t i = 0; i < files_.size(); ++i) check.Output(files_[i].name, kinds_[i], files_[i].role);
  if (const std::string problem = check.Problem(); !problem.empty()) Fail(problem);
  for (const RunFile& file : files_) {
    if (!pc::CanCreate(file.name)) {
      Fail("Error creating " + file.role + " file " + file.name, pc::FileFailureReason());
    }
  }
}

void OutputSet::WriteFailed(size_t index) const {
  Fail("Error writing " + files_[index].role + " file " + files_[index].name,
       pc::FileFailureReason());
}

void OutputSet::StageImage(size_t index, const std::vector<uint8_t>& block) {
  if (!staged_[index].Write(block.data(), static_cast<uint32_t>(block.size()))) WriteFailed(index);
}

void OutputSet::StagePalette(size_t index, const uint8_t* palette) {
  if (!SavePalette(palette, staged_[index])) WriteFailed(index);
}

void OutputSet::StageText(size_t index, const std::string& text) {
  if (!staged_[index].Write(text.data(), static_cast<uint32_t>(text.size()))) WriteFailed(index);
}

void OutputSet::CommitOrFail() {
  // Files are put in place in the order of Add, and the first failure ends the run.
  for (size_t i = 0; i < staged_.size(); ++i) {
    if (!staged_[i].Commit()) WriteFailed(i);
  }
}
