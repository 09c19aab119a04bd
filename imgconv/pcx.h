// The PCX reader: 256-colour pictures of one plane of 8 bits, version 5,
// decoded into a kit image block and a palette of 6-bit values, or into a
// picture of any size for the converter's other modes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "imgconv/picture.h"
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
//
// Encoded lines longer than the picture is wide (bytes per line above W:
// lines padded to an even length) give their first W pixels to the row and
// drop the rest; otherwise the stream is cut into rows of W, a run going on
// into the next row. Only pictures of one plane of 8 bits are read.
bool LoadPcx(const std::string& name, uint8_t*& image, uint8_t* palette);

// Writes "<name> : PCX File Version 3.0" and "Size: WxH" on the console, or
// nothing when the file can't be read or isn't a version 5 PCX file.
void ShowPcxInfo(const std::string& name);

// The same reading from a whole file in memory, for pictures up to limits;
// the colours come at 8 bits, to be shifted right by 2.
PictureRead DecodePcx(std::span<const uint8_t> bytes, const PictureLimits& limits);

// The warning shown for a picture whose palette has no 0Ch byte before it.
extern const char* const kPcxUnmarkedPalette;
