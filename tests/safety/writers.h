// Both programs as writers of one file the test names, and what a folder
// holds afterwards down to the node type, link target and mode of each entry.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sandbox.h"

namespace safety {

// One entry of a folder tree.
struct Node {
  char kind = '?';  // f file, l link, d folder, p FIFO, s socket, c character device
  Bytes data;       // a file's bytes, a link's target
  unsigned mode = 0;
  unsigned owner = 0;
  bool operator==(const Node& other) const {
    return kind == other.kind && data == other.data && mode == other.mode && owner == other.owner;
  }
};
using Tree = std::map<std::string, Node>;  // path below the root -> entry
Tree Scan(const fs::path& root);
void PrintTo(const Node& node, std::ostream* out);
// The temporary files anywhere below root.
std::vector<std::string> Temporaries(const fs::path& root);

enum class Program { imgconv, tiledit };
const char* NameOf(Program program);

// A map of 10 x 8 cells with one 4 x 4 tile: what the tests put there before.
Bytes OldMap();
// What is at the target before a program writes it: a file of the kind it
// writes (IMGCONV an older palette, TILEDIT the map above), which alone it
// may replace.
Bytes Old(Program program);
// What each program writes: IMGCONV the palette of its picture, TILEDIT the
// map above (or a new one of that size) with one more tile.
Bytes Written(Program program);

// What a program is asked to do: write the file named target, IMGCONV as its
// palette from PIC.PCX (the image goes to OUT.VKI), TILEDIT as the map it
// opens, adds a tile to and saves.
struct Job {
  Program program;
  std::string target;
  std::string environment;
  vek2_test::Unprivileged user;  // who runs it
  std::vector<std::string> arguments = {};  // given: these instead of the usual ones
  std::string input = {};                   // given: typed at the converter's prompts
};
// Gives the sandbox, everything in it, to user, so that it can run there.
void GiveTo(Sandbox& box, const vek2_test::Unprivileged& user);
// The converter's picture, PIC.PCX in the work folder.
void PutPicture(Sandbox& box);
// Runs the job; the editor's script and answers are kept outside the work
// folder.
vek2_test::RunResult RunJob(Sandbox& box, const Job& job);

}  // namespace safety
