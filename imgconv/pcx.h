// The PCX reader: 256-colour pictures of one plane, version 5, decoded into a
// kit image block and a palette of 6-bit values.
#pragma once

#include <cstdint>
#include <string>

#include "kit/palette_block.h"

constexpr int kPcxHeaderSize = 128;
constexpr int kPcxBufferSize = 10000;    // pixel data is read through this

// The reader's name rule: a name with no "." anywhere gets ".PCX", cut to
// 255 characters; a dot anywhere, even in a folder, keeps the name as it is.
std::string PcxFileName(const std::string& name);

// Reads the picture into a new block from pc::GetMem (W x H + 4 bytes: W, H,
// then the pixels row by row) that the caller owns, and its colours shifted
// right by 2 into palette (kPaletteSize bytes; the file holds them 8-bit). False on any failure, reported
// nowhere; image is then null and palette may have been written in part.
bool LoadPcx(const std::string& name, uint8_t*& image, uint8_t* palette);

// Writes "<name> : PCX File Version 3.0" and "Size: WxH" on the console, or
// nothing when the file can't be read or isn't a version 5 PCX file.
void ShowPcxInfo(const std::string& name);
