/*
 * Runs one import from the command line to the files on disk. The arguments become file names, the
 * Tiled map is read and converted in memory, and the names are checked against each other before
 * an output file is opened. ReadTiledMap and ImportTiledMap both give their reason in the same
 * string, which Refused prints. The map and a palette made for it are finished as a pair; with a
 * palette given, the map is the one output.
 */
#include "tiledit/import/import_command.h"

#include <string>

#include "kit/map_file.h"
#include "platform/console.h"
#include "platform/ending.h"
#include "platform/files.h"
#include "platform/files/output_check.h"
#include "tiledit/export/export_command.h"
#include "tiledit/export/output_file.h"
#include "tiledit/import/map_import.h"
#include "tiledit/import/tiled_map.h"

namespace tiledit {
namespace {

using pc::console::WriteLn;

// The palette made for a map goes beside it: LEVEL1.VKM gives LEVEL1.PAL.
std::string PaletteNameFor(const std::string& mapFile) {
  const size_t slash = mapFile.find_last_of('/');
  const size_t dot = mapFile.find_last_of('.');
  // A dot counts as an extension's only after the last slash: in maps.old/LEVEL1 the dot belongs
  // to the folder, so the name becomes maps.old/LEVEL1.PAL.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? mapFile.substr(0, dot) : mapFile) + ".PAL";
}

// Returns the failure status so that callers can print and leave in one statement.
int Refused(const std::string& input, const std::string& why) {
  WriteLn("Unable to import " + input + ": " + why + ".");
  return pc::kStatusFailed;
}

}  // namespace

int ImportCommand(int count, char** arguments) {
  if (count < 2 || count > 3) {
    WriteLn(kImportSyntax);
    WriteLn();
    return pc::kStatusUsage;
  }
  const std::string input = arguments[0];
  const std::string mapFile = vek2::MapFileName(arguments[1]);
  const bool paletteGiven = count == 3;
  // Left empty when the user names a palette, and not used from there on.
  const std::string paletteFile = paletteGiven ? std::string() : PaletteNameFor(mapFile);

  KitPalette palette{};
  if (paletteGiven && !ReadPalette(arguments[2], palette.data())) return pc::kStatusFailed;
  TiledMap tiled;
  std::string problem;
  if (!ReadTiledMap(input, tiled, problem)) return Refused(input, problem);
  ImportedMap imported;
  // The null pointer is what asks for colours made from the tileset picture.
  if (!ImportTiledMap(tiled, paletteGiven ? &palette : nullptr, imported, problem))
    return Refused(input, problem);
  // No file read is written over, and only a map replaces a map, a palette
  // a palette.
  pc::OutputCheck check;
  check.Input(input, "Tiled map");
  // The picture's name comes from the map and not from the command line, so it has to be added
  // here to be protected as well.
  if (!tiled.Tilesets.empty() && !tiled.Tilesets.front().Image.empty())
    check.Input(tiled.Tilesets.front().Image, "tileset picture");
  if (paletteGiven) {
    check.Input(arguments[2], "palette");
    // The argument may be typed without its extension, so both spellings count as read.
    check.Input(std::string(arguments[2]) + ".PAL", "palette");
  }
  check.Output(mapFile, pc::FileKind::map, "map");
  if (!paletteGiven) check.Output(paletteFile, pc::FileKind::palette, "palette");
  if (const std::string files = check.Problem(); !files.empty()) {
    WriteLn(files);
    return pc::kStatusFailed;
  }

  // Both files written whole, and both take their names or neither does.
  // A map open in the editor, or changed by another run, is not replaced
  // under it.
  pc::FileLock lock;
  // Taken before the output file is opened and held until the function returns, so it covers the
  // finishing too.
  if (!lock.Take(mapFile)) return WriteFailed(mapFile);
  OutputFile mapOut(mapFile, pc::Naming::dos);
  const std::vector<uint8_t> bytes = vek2::MapFileBytes(imported.Map);
  mapOut.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (paletteGiven) {
    if (!mapOut.Finish()) return WriteFailed(mapFile);
  } else {
    OutputFile paletteOut(paletteFile, pc::Naming::dos);
    paletteOut.Write(imported.Palette.data(), static_cast<uint32_t>(imported.Palette.size()));
    // The map's state tells which of the two names to report: if it is still good, the palette is
    // the one that failed.
    if (!OutputFile::FinishBoth(mapOut, paletteOut))
      return WriteFailed(mapOut.Good() ? paletteFile : mapFile);
  }

  // Held back until the files are finished, so a failed import prints its error without these
  // lines.
  for (const std::string& note : imported.Notes) WriteLn(note);
  const vek2::MapFile& map = imported.Map;
  WriteLn("Imported " + input + " as " + mapFile + ": " + std::to_string(map.MapWidth) + " x " +
          std::to_string(map.MapHeight) + " cells, " + std::to_string(map.TileCount) +
          " tiles of " + std::to_string(map.TileWidth) + " x " + std::to_string(map.TileHeight) +
          " pixels.");
  if (!paletteGiven) WriteLn("Its colours are in " + paletteFile + ".");
  return pc::kStatusDone;
}

}  // namespace tiledit
