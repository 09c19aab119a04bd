// The window's screenshot and recording keys: fresh file names in the
// current folder, and the screen as the window shows it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/display/presentation.h"

namespace pc::display {

// A name not taken yet in folder: vek2-YYYYMMDD-HHMMSS (then -2, -3, ...)
// for each of the given endings, the same stem for all of them.
std::string FreshCaptureStem(const std::string& folder, const char* first_ending, const char* second_ending = "");

// The screen scaled as the window shows it (width x height host pixels with
// the filter's rules), as an RGB PNG.
bool WriteShownPng(const std::string& path, const uint8_t* pixels, const uint8_t* dac, int width, int height,
                   Filter filter);

}  // namespace pc::display
