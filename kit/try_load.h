// Loaders for games that recover: each returns false and says why in
// reason instead of ending the program as VekLoadImage and VekLoadPalette
// do. The names follow the same default extension rule (".VKI", ".PAL").
#pragma once

#include <cstdint>
#include <string>

#include "kit/vek2.h"

// A new image block in image; on failure image keeps what it held.
// Reasons: "File NAME not found.", "Unable to read in NAME",
// "Not enough memory to load NAME."
bool VekTryLoadImage(VekImage& image, const std::string& name, std::string& reason);
// 768 bytes into palette; on failure palette is left as it was.
// Reasons: "File NAME not found.", "Unable to read NAME".
bool VekTryLoadPalette(const std::string& name, uint8_t* palette, std::string& reason);
