// tiledit --export MAPFILE OUT [PALFILE]: a map written out for other tools
// without opening the editor.
#pragma once

#include <cstdint>
#include <string>

#include "kit/map_file.h"

namespace tiledit {

constexpr const char* kExportOption = "--export";
constexpr const char* kExportSyntax =
    "Syntax: TILEDIT --export <MAPFILE[.VKM]> <OUT.png|csv|tmx|tmj> [PALFILE[.PAL]]";

// arguments: what follows --export. The status: 0 written, 1 failed, 2 a
// wrong number of arguments.
int ExportCommand(int count, char** arguments);

// Reads the map a command works on; when it can't, says so on the console
// ("File LEVEL1.VKM doesn't exist.", "... is not a valid map.").
bool ReadMap(const std::string& name, vek2::MapFile& map);
// Reads a palette file as the editor finds it: the name as typed, else with
// ".PAL" added; when it can't, says so on the console.
bool ReadPalette(const std::string& name, uint8_t* palette);

}  // namespace tiledit
