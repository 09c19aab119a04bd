/*
 * Runs one export from the command line and turns its outcome into an exit status. The format
 * comes from the output name, the names are checked for clashes, then the palette and the map are
 * read, and ExportMap writes the result last. A step that fails prints its reason and ends the
 * run, so until ExportMap is reached no output file has been opened.
 */
#include "tiledit/export/export_command.h"

#include <cstring>

#include "kit/vek2.h"
#include "platform/console.h"
#include "platform/ending.h"
#include "platform/files.h"
#include "tiledit/export/map_export.h"
#include "tiledit/export/output_file.h"
#include "tiledit/tilemap.h"

namespace tiledit {
namespace {

using pc::console::WriteLn;

// The run's files, checked before anything is written: no output is the
// map, the palette or the other output, and none replaces a file of another
// kind.
std::string FilesProblem(const std::string& mapName, const std::string& paletteName,
                         const std::string& outName, ExportFormat format) {
  pc::OutputCheck check;
  check.Input(MapFileName(mapName), "map");
  if (!paletteName.empty()) {
    // Both names that ReadPalette may open are entered, because it isn't known yet which of them
    // it will find.
    check.Input(paletteName, "palette");
    check.Input(paletteName + ".PAL", "palette");
  }
  const bool picture = format == ExportFormat::Png;
  check.Output(outName, picture ? pc::FileKind::png : pc::FileKind::text, "export");
  // These formats write a second file whose name the user didn't type, so it has to pass the same
  // check.
  if (format == ExportFormat::Tmx || format == ExportFormat::Tmj) {
    check.Output(TilesetNameFor(outName), pc::FileKind::png, "tileset");
  }
  return check.Problem();
}

std::string Times(int a, int b) { return std::to_string(a) + " x " + std::to_string(b); }

std::string WhatWasWritten(const vek2::MapFile& map, const std::string& name, ExportFormat format) {
  switch (format) {
    case ExportFormat::Png:
      // A map of 40 x 25 cells with 16 x 16 tiles is reported as 640 x 400 pixels.
      return name + " (" + Times(map.MapWidth * map.TileWidth, map.MapHeight * map.TileHeight) +
             " pixels)";
    case ExportFormat::Csv: return name + " (" + Times(map.MapWidth, map.MapHeight) + " cells)";
    case ExportFormat::Tmx:
    case ExportFormat::Tmj: return name + " and its tileset " + TilesetNameFor(name);
  }
  return name;
}

}  // namespace

bool ReadPalette(const std::string& name, uint8_t* palette) {
  for (const std::string& tried : {name, name + ".PAL"}) {
    pc::DosFile file;
    // Only a name that can't be opened leads on to the next one. A file that opens but is too
    // short ends the search, even if one with ".PAL" exists.
    if (!file.Reset(tried)) continue;
    // Just the first 768 bytes are read, so a longer file passes and its remainder is ignored.
    if (file.BlockRead(palette, kPaletteSize) == kPaletteSize) return true;
    WriteLn("File " + tried + " is not a palette file (it holds less than 768 bytes).");
    return false;
  }
  WriteLn("File " + name + " doesn't exist.");
  return false;
}

bool ReadMap(const std::string& name, vek2::MapFile& map) {
  std::string problem;
  switch (vek2::ReadMapFile(MapFileName(name), map, problem)) {
    case vek2::MapRead::Read:
      return true;
    case vek2::MapRead::Missing:
      WriteLn("File " + MapFileName(name) + " doesn't exist.");
      return false;
    case vek2::MapRead::Invalid:
      break;
  }
  WriteLn("File " + MapFileName(name) + " is not a valid map.");
  return false;
}

int ExportCommand(int count, char** arguments) {
  if (count < 2 || count > 3) {
    WriteLn(kExportSyntax);
    WriteLn();
    return pc::kStatusUsage;
  }
  const std::string mapName = arguments[0];
  const std::string outName = arguments[1];
  const std::optional<ExportFormat> format = FormatOfName(outName);
  if (!format) {
    WriteLn("Unable to tell the format of " + outName +
            ": the name must end in .png, .csv, .tmx or .tmj.");
    return pc::kStatusFailed;
  }
  // Asked here because ExportMap writes the name into the file without asking again.
  if (const std::string problem = NameProblem(outName, *format); !problem.empty()) {
    WriteLn("Unable to write " + outName + ": " + problem + ".");
    return pc::kStatusFailed;
  }
  if (const std::string problem = FilesProblem(mapName, count == 3 ? arguments[2] : "", outName, *format);
      !problem.empty()) {
    WriteLn(problem);
    return pc::kStatusFailed;
  }
  uint8_t palette[kPaletteSize];
  // Works on a copy, so a palette file read over it leaves the built-in table as it was.
  std::memcpy(palette, DefaultPaletteTable, kPaletteSize);
  if (count == 3 && !ReadPalette(arguments[2], palette)) return pc::kStatusFailed;
  vek2::MapFile map;
  if (!ReadMap(mapName, map)) return pc::kStatusFailed;
  std::string failed;
  // The name in failed may be the tileset picture's and not outName, so the report uses it.
  if (!ExportMap(map, palette, outName, *format, failed)) return WriteFailed(failed);
  WriteLn("Wrote " + WhatWasWritten(map, outName, *format) + ".");
  return pc::kStatusDone;
}

}  // namespace tiledit
