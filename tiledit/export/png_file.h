// 8-bit indexed PNG pictures, written through the files device.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tiledit/export/output_file.h"

namespace tiledit {

// Fills one row of the picture: width bytes of colour indexes.
using PngRowSource = std::function<void(uint32_t y, uint8_t* row)>;

// Writes a width x height picture whose palette is 256 six-bit entries
// (red, green, blue; 768 bytes), shown as eight-bit colours the way the DAC
// shows them. Written whole or not at all. False when it failed.
bool WriteIndexedPng(const std::string& name, uint32_t width, uint32_t height,
                     const uint8_t* palette, const PngRowSource& rows);
// The same into a file still to be finished (one of a pair).
bool EncodeIndexedPng(OutputFile& file, uint32_t width, uint32_t height, const uint8_t* palette,
                      const PngRowSource& rows);

}  // namespace tiledit
