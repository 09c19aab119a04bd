/*
 * Refuses a run whose outputs would land on one another, on an input, or on an existing file of a
 * different kind. Names are only gathered at first; the disk is looked at when the problem is
 * asked for, so the answer describes that moment and has to be had before writing starts. Names
 * become places that can be compared, clashes are sought pair by pair, and only then do the first
 * bytes and the size of an existing regular file decide whether an output may replace it.
 */
#include "platform/files/output_check.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>

#include "kit/image_block.h"
#include "kit/map_file.h"
#include "platform/files/dos_path.h"
#include "platform/files/links.h"
#include "platform/machine.h"

namespace pc {
namespace {

constexpr size_t kSampleBytes = 4096;  // what is read of a file to tell its kind
constexpr off_t kPaletteBytes = 768;
constexpr off_t kRawScreenBytes = 64000 + 768;

const char* WordsFor(FileKind kind) {
  switch (kind) {
    case FileKind::kit_image: return "a kit image";
    case FileKind::palette: return "a palette";
    case FileKind::map: return "a map";
    case FileKind::png: return "a PNG picture";
    case FileKind::gif: return "a GIF picture";
    case FileKind::wav: return "a WAV sound";
    case FileKind::text: return "a text";
    case FileKind::raw_screen: return "a screen dump";
  }
  return "";
}

// What a file holds, told by its first bytes and its size.
struct Content {
  std::optional<FileKind> kind;  // none: a kind no program here writes
  std::string words;
};

// False when the sample ends before at + length, so the comparison never reads past a short file.
bool StartsWith(const std::string& bytes, const char* signature, size_t length, size_t at = 0) {
  return bytes.size() >= at + length && std::memcmp(bytes.data() + at, signature, length) == 0;
}

// The order matters: signatures and headers are tried before bare sizes, since a size alone says
// little. A PNG of exactly 768 bytes is told as a PNG, not as a palette. bytes may be only the
// start of the file, while size is the length of the whole.
Content Classify(const std::string& bytes, off_t size) {
  const auto known = [](FileKind kind) { return Content{kind, WordsFor(kind)}; };
  const auto other = [](const char* words) { return Content{std::nullopt, words}; };
  const auto* raw = reinterpret_cast<const uint8_t*>(bytes.data());
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return known(FileKind::png);
  if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) return known(FileKind::gif);
  if (StartsWith(bytes, "RIFF", 4) && StartsWith(bytes, "WAVE", 4, 8)) return known(FileKind::wav);
  if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return other("a JPEG picture");
  if (bytes.size() >= size_t{vek2::kMapHeaderSize} && vek2::ReadWord(raw) == vek2::kMapMagic) {
    return known(FileKind::map);
  }
  // The size worked out from the block's start must equal the whole file's, so a file with bytes
  // missing or added isn't taken for an image here.
  if (bytes.size() >= size_t{vek2::kImageHeaderSize} && vek2::ImageBlockSize(raw) == size) {
    return known(FileKind::kit_image);
  }
  if (StartsWith(bytes, "BM", 2)) return other("a BMP picture");
  if (bytes.size() >= 3 && raw[0] == 0x0A && raw[2] == 1) return other("a PCX picture");
  if (size == kRawScreenBytes) return known(FileKind::raw_screen);
  if (size == kPaletteBytes) return known(FileKind::palette);
  // Text is what is left when the sample has no zero byte; a zero beyond the first 4096 bytes goes
  // unseen.
  if (bytes.find('\0') == std::string::npos) return known(FileKind::text);
  return other("data of another kind");
}

// Where a name leads, and what tells it apart from other names.
struct Place {
  std::string path;  // case found, links followed
  bool exists = false;
  // Device and inode of the file itself when it exists, otherwise of the folder it would be made
  // in.
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;  // a file still to be made: its name in its folder
  bool dos = false;  // its name is found ignoring case
};

Place PlaceOf(const std::string& given, Naming naming) {
  Place place;
  place.dos = naming == Naming::dos;
  place.path = DestinationOf(given, naming);
  if (place.path.empty()) place.path = given;  // a loop: told by its name
  struct stat info;
  if (::stat(place.path.c_str(), &info) == 0) {
    place.exists = true;
    place.device = info.st_dev;
    place.inode = info.st_ino;
    return place;
  }
  place.name = files::BaseOf(place.path);
  if (::stat(files::FolderOf(place.path).c_str(), &info) == 0) {
    place.device = info.st_dev;
    place.inode = info.st_ino;
  } else {
    // Device and inode stay 0 here, so two such names match only when their whole paths do,
    // ignoring case if either is a DOS name.
    place.name = place.path;  // no folder to tell it by: the whole name
  }
  return place;
}

bool SamePlace(const Place& a, const Place& b) {
  // exists has to agree as well: a missing file carries its folder's inode, which must not be
  // compared with a file's own.
  if (a.exists != b.exists || a.device != b.device || a.inode != b.inode) return false;
  if (a.exists) return true;
  // A DOS name finds a file made under another case.
  if (a.dos || b.dos) return ::strcasecmp(a.name.c_str(), b.name.c_str()) == 0;
  return a.name == b.name;
}

std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Up to kSampleBytes of a regular file, without waiting on anything else.
bool Sample(const std::string& path, std::string& bytes, off_t& size) {
  // O_NONBLOCK keeps the open from waiting for a writer should a FIFO have taken the name since
  // the caller's stat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0;
  size = info.st_size;
  bytes.resize(kSampleBytes);
  ssize_t got = ok ? ::pread(fd, bytes.data(), kSampleBytes, 0) : -1;
  ::close(fd);
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return ok && got >= 0;
}

}  // namespace

Naming NamingOf(FileKind kind) {
  switch (kind) {
    case FileKind::kit_image:
    case FileKind::palette:
    case FileKind::map: return Naming::dos;
    default: return Naming::exact;
  }
}

void OutputCheck::Input(const std::string& name, const std::string& role) {
  // The kind is a filler: it is read only for outputs.
  entries_.push_back({name, role, false, FileKind::text});
}

void OutputCheck::Output(const std::string& name, FileKind kind, const std::string& role) {
  entries_.push_back({name, role, true, kind});
}

std::string OutputCheck::Problem() const {
  const OutputCheck& machine = TheMachine().files.MachineFiles();
  // The machine's own list is not joined to itself, or each of its outputs would clash with its
  // own copy.
  if (&machine == this) return ProblemAmong(entries_);
  std::vector<Entry> all = entries_;
  all.insert(all.end(), machine.entries_.begin(), machine.entries_.end());
  return ProblemAmong(all);
}

std::string OutputCheck::ProblemAmong(const std::vector<Entry>& entries) const {
  // Runs parallel to entries: the same index means the same file in both.
  std::vector<Place> places;
  for (const Entry& entry : entries) {
    places.push_back(PlaceOf(entry.name, entry.output ? NamingOf(entry.kind) : Naming::dos));
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    for (size_t j = i + 1; j < entries.size(); ++j) {
      if (!entries[i].output && !entries[j].output) continue;  // a file may be read twice
      if (!SamePlace(places[i], places[j])) continue;
      return Capitalised(entries[i].role) + " file " + entries[i].name + " and " + entries[j].role +
             " file " + entries[j].name + " are the same file.";
    }
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if (!entry.output) continue;
    struct stat info;
    // Devices and FIFOs are written in place, folders refused by the writer.
    if (::stat(places[i].path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    std::string bytes;
    off_t size = 0;
    if (!Sample(places[i].path, bytes, size)) {
      return Capitalised(entry.role) + " file " + entry.name +
             " can't be read to tell what it holds: it is not replaced.";
    }
    if (size == 0) continue;  // nothing in it to lose
    const Content content = Classify(bytes, size);
    // A content without a kind equals no wanted kind, so a JPEG or a BMP is refused under any
    // output's name.
    if (content.kind == entry.kind) continue;
    return Capitalised(entry.role) + " file " + entry.name + " is " + content.words + ", not " +
           WordsFor(entry.kind) + ": it is not replaced.";
  }
  return {};
}

std::string DescribeContent(const std::string& name, Naming naming) {
  const std::string path = DestinationOf(name, naming);
  struct stat info;
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  std::string bytes;
  off_t size = 0;
  // A file that can't be read gives an empty answer too, so empty doesn't prove that the name is
  // free.
  if (!Sample(path, bytes, size) || size == 0) return {};
  return Classify(bytes, size).words;
}

}  // namespace pc

namespace pc {

// The kind picks the case rule too: for a palette, PIC.PAL also finds pic.pal, while for a PNG the
// last part must match exactly.
bool HoldsKind(const std::string& name, FileKind kind) {
  const std::string path = DestinationOf(name, NamingOf(kind));
  struct stat info;
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::string bytes;
  off_t size = 0;
  return Sample(path, bytes, size) && size > 0 && Classify(bytes, size).kind == kind;
}

}  // namespace pc
