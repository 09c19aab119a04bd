// Start-up and shut-down of the editor.
#include "tiledit/startup.h"

#include <cctype>
#include <string>
#include <string_view>

#include "kit/file_name.h"
#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/complain.h"
#include "platform/console.h"
#include "platform/ending.h"
#include "platform/display_check.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "tiledit/buttons.h"
#include "tiledit/editor.h"
#include "tiledit/export/export_command.h"
#include "tiledit/import/import_command.h"
#include "tiledit/mouse.h"
#include "tiledit/resize_command.h"
#include "tiledit/save_state.h"

namespace {

using pc::console::Write;
using pc::console::WriteLn;

const char* const kTitle = "TILEDIT 2.0, the VEK2 tile map editor";
const char* const kSyntax = "Syntax: TILEDIT <MAPFILE[.VKM]> [PALFILE[.PAL]]";

// One prompt of a new map and the answers the screen layout can show.
struct Question {
  const char* Prompt;
  const char* Name;
  int Highest;
};

constexpr Question kQuestions[] = {
    {"Width> ", "Width", 200},
    {"Height> ", "Height", 200},
    {"Tile Width> ", "Tile Width", kMostTileWidth},
    {"Tile Height> ", "Tile Height", kMostTileHeight},
};

bool Opens(const std::string& name) {
  pc::DosFile file;
  if (!file.Reset(name)) return false;
  file.Close();
  return true;
}

// The help: both forms of the command line, the mouse, the keys and the
// export formats. The editor's screen shows no key; this is where they are.
constexpr const char* kHelp[] = {
    "Opens MAPFILE, or makes a new map from four answers when it doesn't exist.",
    "PALFILE, when given, replaces the default colours.",
    "",
    "Mouse, in the map / in the magnified tile:",
    "  left button          paint the current tile / draw in the left colour",
    "  right button         erase to tile 0 / draw in the right colour",
    "  middle button        pick the tile under the pointer / pick the left colour",
    "  Shift+left button    fill connected cells of one tile with the current tile",
    "  Ctrl+left button     drag out a rectangle of cells (a click takes it away)",
    "Keys:",
    "  Ctrl+Z               undo (a drag is one step)",
    "  Ctrl+Y, Ctrl+Shift+Z redo",
    "  S, Ctrl+S            save",
    "  N                    new tile",
    "  F                    fill the tile with the left colour",
    "  C, P                 copy the tile, paste it",
    "  -, PgUp / +, PgDn    previous / next tile",
    "  Ctrl+C, Ctrl+X       copy the rectangle's cells, cut them to tile 0",
    "  Ctrl+V               paste them: a stamp on the pointer, a left click sets it,",
    "                       the right button drops it",
    "  arrow keys           scroll the map by one cell",
    "  R                    resize: arrow keys (Shift: by ten), Tab the anchor, Enter",
    "  O                    overview of the map at half or quarter size; a click there",
    "                       shows that place",
    "  Ctrl+Q               quit, without saving",
    "Export, without opening the editor, by the extension of OUT:",
    "  .png   the whole map as a picture, in PALFILE's colours or the default ones",
    "  .csv   the cells, a row a line, tile numbers separated by commas",
    "  .tmx   a TMX map (XML) for other tile map editors, tile ids counting from 1,",
    "         with its tiles beside it as a picture OUT-tiles.png",
    "  .tmj   the same map as TMJ (JSON)",
    "Import a map of Tiled (TMX or TMJ): orthogonal, its first tile layer, one tileset",
    "picture; the tiles in PALFILE's colours, or in their own written beside as .PAL.",
    "Resize, without opening the editor: the cells stay with the anchor's side or",
    "corner: top-left (the default), top, top-right, left, centre, right,",
    "bottom-left, bottom or bottom-right.",
};

// Why a file that is there can't be opened for reading; empty when nothing
// is there under the name or it opens.
std::string WhyUnreadable(const std::string& name) {
  if (!pc::NameTaken(name) || Opens(name)) return {};
  return pc::FileFailureReason();
}

// A name that the extension rule would have to cut is refused: the cut name
// is another file.
bool RefuseLongName(const char* what, const std::string& name, const char* extension) {
  const std::string file = vek2::HasExtension(name) ? name : name + extension;
  if (file.size() <= pc::kMaxFileName) return false;
  WriteLn(std::string(what) + " file name longer than " + std::to_string(pc::kMaxFileName) +
          " characters: " + file);
  return true;
}

void Usage() {
  WriteLn(kSyntax);
  WriteLn(std::string(tiledit::kExportSyntax).replace(0, 8, "        "));
  WriteLn(std::string(tiledit::kResizeSyntax).replace(0, 8, "        "));
  WriteLn(std::string(tiledit::kImportSyntax).replace(0, 8, "        "));
  WriteLn();
  for (const char* line : kHelp) WriteLn(line);
}

// Asks the four numbers of a new map. Ends start-up on an answer it can't use.
void AskNewMap(int answers[4]) {
  WriteLn("New map!!!");
  for (int i = 0; i < 4; ++i) {
    const Question& question = kQuestions[i];
    Write(question.Prompt);
    const std::string line = pc::console::ReadLn();
    if (!ParseWholeNumber(line, answers[i]) || answers[i] < 1 ||
        answers[i] > question.Highest) {
      pc::EndProgram(pc::kStatusFailed, {std::string(question.Name) + " must be a whole number from 1 to " +
                                    VekIntToStr(question.Highest) + "."});
    }
  }
}

// Loads an existing map; ends start-up, still in text mode, on a file it
// refuses.
void LoadMap(const std::string& mapName) {
  const std::string loadedName = MapFileName(mapName);
  switch (Map.Load(mapName)) {
    case MapLoad::Loaded:
      return;
    case MapLoad::NoMemory:
      MemoryReport();  // ends the program
      return;
    case MapLoad::Missing:
      // Only the bare name exists; maps are read from the name with .VKM.
      pc::EndProgram(pc::kStatusFailed,
                     {"File " + mapName + " is not a valid map (no " + loadedName + " to read)."});
    case MapLoad::Invalid:
      pc::EndProgram(pc::kStatusFailed, {"File " + loadedName + " is not a valid map."});
  }
}

// The map is read and written back: no other file of the run (the palette,
// the machine's recording, sound, dump or captures) may be it. Ends
// start-up when one is.
void CheckRunFiles(const std::string& mapName, const std::string& paletteName) {
  pc::OutputCheck check;
  if (!paletteName.empty()) {
    check.Input(paletteName, "palette");
    check.Input(paletteName + ".PAL", "palette");
  }
  check.Output(MapFileName(mapName), pc::FileKind::map, "map");
  if (const std::string problem = check.Problem(); !problem.empty()) {
    pc::EndProgram(pc::kStatusFailed, {problem});
  }
}

void OpenKit() {
  if (!VekOpen(2)) MemoryReport();
}

}  // namespace

bool ParseWholeNumber(const std::string& line, int& value) {
  std::string_view text = line;
  auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  long long number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
    if (number > 1000000) number = 1000000;  // far outside every range asked for
  }
  value = static_cast<int>(negative ? -number : number);
  return true;
}

int TileditMain(int argc, char** argv) {
  // The units start in order: the kit needs nothing, then the mouse, the text
  // writer and the buttons.
  MouseReset();
  VekTextInit();
  ButtonsInit();

  const int arguments = argc - 1;
  if (arguments == 1 && std::string_view(argv[1]) == "--version") {
    WriteLn(kTitle);
    return pc::kStatusDone;
  }
  WriteLn(kTitle);
  WriteLn();
  const std::string_view first = arguments >= 1 ? argv[1] : "";
  if (arguments == 1 && (first == "--help" || first == "-h")) {
    Usage();
    return pc::kStatusDone;
  }
  if (arguments >= 1 && first == tiledit::kExportOption)
    return tiledit::ExportCommand(arguments - 1, argv + 2);
  if (arguments >= 1 && first == tiledit::kImportOption)
    return tiledit::ImportCommand(arguments - 1, argv + 2);
  if (arguments >= 1 && first == tiledit::kResizeOption)
    return tiledit::ResizeCommand(arguments - 1, argv + 2);
  if (arguments < 1 || arguments > 2) {
    WriteLn(kSyntax);
    WriteLn();
    return pc::kStatusUsage;
  }
  MapFile = argv[1];
  const std::string paletteFile = arguments == 2 ? argv[2] : "";
  if (MapFile.empty() || (arguments == 2 && paletteFile.empty())) {
    WriteLn("An empty name names no file.");
    return pc::kStatusFailed;
  }
  if (RefuseLongName("Map", MapFile, ".VKM")) return pc::kStatusFailed;
  if (arguments == 2 && RefuseLongName("Palette", paletteFile, ".PAL")) return pc::kStatusFailed;

  if (arguments == 2 && !Opens(paletteFile) && !Opens(paletteFile + ".PAL")) {
    VekErrorTitle("Unable to open palette file");
    WriteLn("File " + paletteFile + " doesn't exist.");
    // When it is there after all, the line above would mislead.
    for (const std::string& name : {paletteFile, paletteFile + ".PAL"}) {
      const std::string reason = WhyUnreadable(name);
      if (reason.empty()) continue;
      WriteLn(name + " exists, but can't be read: " + reason + ".");
      break;
    }
    return pc::kStatusFailed;
  }

  // A map is read, then saved back in its place: never from a FIFO or a
  // device, which would hold the editor or lose the map.
  for (const std::string& name : {MapFile, MapFileName(MapFile)}) {
    if (!pc::IsSpecialFile(name)) continue;
    pc::EndProgram(pc::kStatusFailed,
                   {"File " + name + " is a FIFO or a device: a map is read and saved back as a file."});
  }
  // A map file that is there but can't be read is no new map: "Save" would
  // write over it.
  if (const std::string reason = WhyUnreadable(MapFileName(MapFile)); !reason.empty()) {
    WriteLn("File " + MapFileName(MapFile) + " can't be read: " + reason + ".");
    return pc::kStatusFailed;
  }

  // Before any question: a window to edit in, and the pointer to edit with.
  pc::CheckDisplay();
  std::string lookedIn;
  if (!FindPointerFile(lookedIn)) {
    VekErrorTitle("I/O Error");
    WriteLn("File ARROW.VKI not found (looked in " + lookedIn + ").");
    return pc::kStatusFailed;
  }

  // The map is held for as long as the editor has it open: a second program
  // changing it meanwhile would lose one of the two.
  pc::FileLock mapLock;
  if (!mapLock.Take(MapFileName(MapFile))) {
    WriteLn("File " + MapFileName(MapFile) + " can't be opened: " + pc::FileFailureReason() + ".");
    return pc::kStatusFailed;
  }
  Map.Init(0, 0, 200, 180);
  if (Opens(MapFile) || Opens(MapFile + ".VKM")) {
    LoadMap(MapFile);
    CheckRunFiles(MapFile, paletteFile);
    OpenKit();
  } else {
    CheckRunFiles(MapFile, paletteFile);
    int answers[4];
    AskNewMap(answers);
    Map.Setup(static_cast<int16_t>(answers[0]), static_cast<int16_t>(answers[1]),
              static_cast<int16_t>(answers[2]), static_cast<int16_t>(answers[3]));
    OpenKit();
    // The screen is all colour 0 right after the kit opens.
    if (!VekGetImage(Map.Tiles[0], 0, 0, static_cast<int16_t>(Map.TileWidth - 1),
                     static_cast<int16_t>(Map.TileHeight - 1), true))
      MemoryReport();
    Map.TileCount = 1;
  }
  VekClear(0);
  if (arguments == 2) {
    VekLoadPalette(paletteFile, ScreenPalette);
    VekSetPalette(ScreenPalette);
  }
  if (!VekGetImage(CopyTile, 0, 0, static_cast<int16_t>(Map.TileWidth - 1),
                   static_cast<int16_t>(Map.TileHeight - 1), true))
    MemoryReport();

  EditLoop();

  VekClose();
  VekDeAllocImage(CopyTile);
  // Changes a failed Save didn't keep are lost: the run failed.
  if (!LastSaveFailure().empty() && History.Unsaved()) {
    pc::Complain("the map " + MapFileName(MapFile) + " was not saved", LastSaveFailure());
    return pc::kStatusFailed;
  }
  return pc::kStatusDone;
}
