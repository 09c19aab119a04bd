// The files one run writes: checked together before anything is read
// (names that fit, no two the same file, none an input, each replacing only
// a file of its own kind: pc::OutputCheck, and each creatable), each written
// whole beside its target, and put in place only once all of them are
// written.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "imgconv/names.h"
#include "imgconv/writers.h"
#include "platform/files/output_check.h"

class OutputSet {
 public:
  // A target; role is what the messages call it ("destination", "palette").
  void Add(const std::string& role, const std::string& name, pc::FileKind kind);
  const std::string& Name(size_t index) const { return files_[index].name; }
  size_t Size() const { return files_.size(); }

  // Ends the run with "!! " and the reason at the first problem.
  void CheckOrFail(const std::vector<RunFile>& sources) const;

  // Write the target's contents beside it, or end the run.
  void StageImage(size_t index, const std::vector<uint8_t>& block);
  void StagePalette(size_t index, const uint8_t* palette);
  void StageText(size_t index, const std::string& text);

  // Puts every staged file in place, or ends the run.
  void CommitOrFail();

 private:
  [[noreturn]] void WriteFailed(size_t index) const;

  std::vector<RunFile> files_;
  std::vector<pc::FileKind> kinds_;
  std::deque<StagedFile> staged_;
};
