// tiledit --resize MAPFILE WxH [--anchor SIDE]: a map made larger or
// smaller without opening the editor.
#pragma once

namespace tiledit {

constexpr const char* kResizeOption = "--resize";
constexpr const char* kResizeSyntax =
    "Syntax: TILEDIT --resize <MAPFILE[.VKM]> <WIDTHxHEIGHT> [--anchor <SIDE>]";

// arguments: what follows --resize. The status: 0 written, 1 failed, 2 a
// wrong number of arguments.
int ResizeCommand(int count, char** arguments);

}  // namespace tiledit
