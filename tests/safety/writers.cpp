/*
 * Prepares a sandbox for one run of either program, runs it, and turns what is on disk into values
 * a test can compare. Files go into the box first, then GiveTo changes their owner, then RunJob
 * starts the program as that user; a Scan before and one after give trees that compare with ==.
 * The expected contents are built here from the map layout and the picture's last bytes, without
 * the programs' own code.
 */
#include "writers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

namespace safety {
namespace {

constexpr int kTileSide = 4;
constexpr int kCells = 200 * 200;
constexpr size_t kPaletteBytes = 768;

void Word(Bytes& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// A map of 10 x 8 cells and the given number of 4 x 4 tiles of colour 0.
Bytes MapOfTiles(int tiles) {
  // Six header words take 12 bytes, a tile 20 (two words and 16 pixels) and the cells 40000, so
  // one tile gives 40032 bytes. The cell block keeps that size although the map is only 10 x 8.
  Bytes file;
  for (int word : {1234, tiles, 10, 8, kTileSide, kTileSide}) Word(file, word);
  for (int t = 0; t < tiles; ++t) {
    Word(file, kTileSide);
    Word(file, kTileSide);
    file += Bytes(kTileSide * kTileSide, '\0');
  }
  return file + Bytes(kCells, '\0');
}

// New tile, Save, Quit.
constexpr const char* kScript =
    "move 64 190\npress left\nrelease left\n"
    "move 107 190\npress left\nrelease left\n"
    "move 22 190\npress left\nrelease left\n";
constexpr const char* kNewMapAnswers = "10\n8\n4\n4\n";

char KindOf(const fs::file_status& status) {
  switch (status.type()) {
    case fs::file_type::regular: return 'f';
    case fs::file_type::symlink: return 'l';
    case fs::file_type::directory: return 'd';
    case fs::file_type::fifo: return 'p';
    case fs::file_type::socket: return 's';
    case fs::file_type::character: return 'c';
    default: return '?';
  }
}

}  // namespace

Tree Scan(const fs::path& root) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    Node node;
    node.kind = KindOf(entry.symlink_status());
    // Contents are read from regular files only: opening a FIFO to read would wait for a writer.
    if (node.kind == 'f') node.data = ReadFile(entry.path());
    if (node.kind == 'l') node.data = fs::read_symlink(entry.path()).string();
    struct stat info;
    // lstat describes a link itself, not its target; the mask keeps the set-id and sticky bits
    // too.
    if (::lstat(entry.path().c_str(), &info) == 0) {
      node.mode = info.st_mode & 07777;
      node.owner = info.st_uid;
    }
    tree[entry.path().lexically_relative(root).string()] = node;
  }
  return tree;
}

void PrintTo(const Node& node, std::ostream* out) {
  *out << node.kind << " mode " << std::oct << node.mode << std::dec << " owner " << node.owner
       << " " << node.data.size() << " bytes";
  if (node.kind == 'l') *out << " -> " << node.data;
}

std::vector<std::string> Temporaries(const fs::path& root) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().filename().string().rfind("~vek2-", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

const char* NameOf(Program program) { return program == Program::imgconv ? "IMGCONV" : "TILEDIT"; }

Bytes OldMap() { return MapOfTiles(1); }

Bytes Old(Program program) { return program == Program::tiledit ? OldMap() : Bytes(kPaletteBytes, '\1'); }

Bytes Written(Program program) {
  if (program == Program::tiledit) return MapOfTiles(2);
  const Bytes picture = ReadFile(FIXTURE_DIR "/picture.pcx");
  Bytes palette = picture.substr(picture.size() - kPaletteBytes);
  // Scales 8 bits to 6, so 255 becomes 63. Where char is signed, 0xFF without the cast would be -1
  // and stay -1 after the shift.
  for (char& c : palette) c = static_cast<char>(static_cast<unsigned char>(c) >> 2);
  return palette;
}

void GiveTo(Sandbox& box, const vek2_test::Unprivileged& user) {
  if (user.user < 0) return;
  // lchown changes the link itself; chown would follow it out of the box, for instance to
  // /dev/full.
  const auto give = [&](const fs::path& path) {
    ::lchown(path.c_str(), static_cast<uid_t>(user.user), static_cast<gid_t>(user.group));
  };
  give(box.root());
  for (const auto& entry : fs::recursive_directory_iterator(box.root())) give(entry.path());
}

void PutPicture(Sandbox& box) { WriteFile(box / "PIC.PCX", ReadFile(FIXTURE_DIR "/picture.pcx")); }

vek2_test::RunResult RunJob(Sandbox& box, const Job& job) {
  vek2_test::HeadlessRun command;
  command.environment = job.environment;
  command.user = job.user.user;
  command.group = job.user.group;
  if (job.program == Program::imgconv) {
    command.program = IMGCONV_PATH;
    command.arguments = {"PIC.PCX", "OUT", job.target};
    // Given arguments replace the whole list, the target included.
    if (!job.arguments.empty()) command.arguments = job.arguments;
    command.input = job.input;
  } else {
    // Placed beside the work folder, so a Scan of work() doesn't show the script as something the
    // program left.
    const fs::path script = box.root() / "edit.script";
    WriteFile(script, kScript);
    command.program = TILEDIT_PATH;
    command.arguments = {job.target};
    if (!job.arguments.empty()) command.arguments = job.arguments;
    command.input = kNewMapAnswers;
    command.environment += " VEK2_SCRIPT=" + vek2_test::ShellQuoted(script.string());
  }
  return box.Run(command);
}

}  // namespace safety
