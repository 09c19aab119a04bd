// The converter's modes beyond the one picture of old, each a whole run.
#pragma once

#include "imgconv/options.h"

// --set PALETTE PICTURE...: one palette for all the pictures, each written
// beside it as NAME.VKI.
int ConvertSet(const Options& options);

// --frames ANIMATION NAME PALETTE: every frame as NAME00.VKI, NAME01.VKI, ...
// with its delay in NAME.TXT.
int ConvertFrames(const Options& options);
