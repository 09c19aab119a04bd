// tiledit --import MAP.tmx|.tmj NAME [PALFILE]: a map of the common tile map
// editors made into NAME.VKM, its tiles in PALFILE's colours or in colours
// made for its tileset picture, written beside as NAME.PAL.
#pragma once

namespace tiledit {

constexpr const char* kImportOption = "--import";
constexpr const char* kImportSyntax =
    "Syntax: TILEDIT --import <MAP.tmx|MAP.tmj> <MAPFILE[.VKM]> [PALFILE[.PAL]]";

// arguments: what follows --import. The status: 0 written, 1 failed, 2 a
// wrong number of arguments.
int ImportCommand(int count, char** arguments);

}  // namespace tiledit
