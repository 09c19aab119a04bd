// The files of one run, checked before anything is written:
//
// - no output is another output or an input of the run: names are compared
//   once the case rule is applied and links followed, by device and inode
//   for files that exist, by folder and name for files still to be made;
// - a file already at an output's name is replaced only when it holds what
//   the output holds (a palette over a palette, a PNG over a PNG); anything
//   else there, a picture, a map, a sound, is left alone.
//
// Every check of a run takes in the machine's own files as well: the input
// script and the recording, sound, text dump, snap and raw files it writes.
//
//   pc::OutputCheck check;
//   check.Input("PIC.PCX", "source");
//   check.Output("PIC.PAL", pc::FileKind::palette, "palette");
//   if (const std::string problem = check.Problem(); !problem.empty()) ...
#pragma once

#include <string>
#include <vector>

#include "platform/files/replace.h"

namespace pc {

// What a written file holds.
enum class FileKind { kit_image, palette, map, png, gif, wav, text, raw_screen };

// The kit's own files (VKI, PAL, VKM) follow the DOS names; the others are
// written under exactly the name given.
Naming NamingOf(FileKind kind);

class OutputCheck {
 public:
  // name as it will be opened, its extension rule applied; role names the
  // file in a message ("source", "palette", "tileset").
  void Input(const std::string& name, const std::string& role);
  void Output(const std::string& name, FileKind kind, const std::string& role);

  // The first thing wrong, as one sentence ("Destination file A.VKI and
  // source file A.VKI are the same file."), or empty.
  std::string Problem() const;

 private:
  struct Entry {
    std::string name;
    std::string role;
    bool output = false;
    FileKind kind = FileKind::text;
  };
  std::string ProblemAmong(const std::vector<Entry>& entries) const;

  std::vector<Entry> entries_;
};

// What the file at name holds, in words ("a GIF picture", "a map"); empty
// when nothing is there or the file is empty.
std::string DescribeContent(const std::string& name, Naming naming = Naming::dos);
// Whether the file at name is a regular file that holds that kind.
bool HoldsKind(const std::string& name, FileKind kind);

}  // namespace pc
