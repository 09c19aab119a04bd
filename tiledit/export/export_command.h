// tiledit --export MAPFILE OUT [PALFILE]: a map written out for other tools
// without opening the editor.
#pragma once

#include <string>

namespace tiledit {

constexpr const char* kExportOption = "--export";
constexpr const char* kExportSyntax =
    "Syntax: TILEDIT --export <MAPFILE[.VKM]> <OUT.png|csv|tmx|tmj> [PALFILE[.PAL]]";

// arguments: what follows --export. The status: 0 written, 1 failed, 2 a
// wrong number of arguments.
int ExportCommand(int count, char** arguments);

}  // namespace tiledit
