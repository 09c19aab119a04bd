// A whole editing session on any map file: TileditMain on the map with an
// input script, both from the input (the script up to the first NUL byte,
// the map file after it). Scripts that write files of their own (snap, raw)
// or run for more than kMaxTicks ticks are passed over. Whatever the map and
// the clicks, the editor stays inside its blocks and its screen, and a map
// it saves loads again.
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "kit/vek2.h"
#include "platform/input/script.h"
#include "tiledit/editor.h"
#include "tiledit/startup.h"

namespace {

constexpr long kMaxTicks = 1000;

// Whether the script parses, writes nothing and ends soon enough.
bool Playable(const std::string& script) {
  const auto parsed = pc::input::ParseScript(script);
  if (parsed.bad_line != 0) return false;
  long ticks = 0;
  for (const auto& command : parsed.commands) {
    if (pc::input::IsInstant(command.op)) return false;
    ticks += command.op == pc::input::Op::idle ? command.a : 1;
  }
  return ticks <= kMaxTicks;
}

// The editor's pointer picture, an arrow of 6 x 8, in the scratch folder
// where the editor runs.
void PutArrow() {
  uint8_t arrow[4 + 6 * 8] = {6, 0, 8, 0};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 6; ++x) arrow[4 + y * 6 + x] = x <= y ? 15 : 0;
  }
  fuzz::InputFile(arrow, sizeof arrow, "ARROW.VKI");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  if (end == nullptr) return 0;
  const auto script_size = static_cast<size_t>(end - data);
  const std::string script(reinterpret_cast<const char*>(data), script_size);
  const size_t map_size = size - script_size - 1;
  if (!Playable(script)) return 0;

  static const bool ready = [] {
    std::filesystem::current_path(fuzz::ScratchFolderName());
    PutArrow();
    return true;
  }();
  (void)ready;
  fuzz::InputFile(end + 1, map_size, "EDIT.VKM");

  fuzz::PowerOnWithScript(script);
  char program[] = "tiledit";
  char map[] = "EDIT.VKM";
  char* argv[] = {program, map, nullptr};
  if (!fuzz::Returns([&] { TileditMain(2, argv); })) return 0;

  // A map the editor saved always loads again.
  const std::string& file = fuzz::ScratchName("EDIT.VKM");
  const std::string saved = fuzz::ReadWholeFile(file);
  if (saved.size() == map_size && std::memcmp(saved.data(), end + 1, saved.size()) == 0)
    return 0;
  static TileMap* reloaded = new TileMap;
  *reloaded = TileMap{};
  if (reloaded->Load(file) == MapLoad::Invalid) fuzz::Finding("the editor saved a map it can't load");
  return 0;
}
