// TILEDIT: the tile map editor.
#include "platform/machine.h"
#include "tiledit/startup.h"

int main(int argc, char** argv) { return pc::Run(argc, argv, TileditMain); }
