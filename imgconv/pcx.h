// The PCX reader: 256-colour pictures of one plane of 8 bits, version 5,
// decoded into a picture for the converter.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "imgconv/picture.h"
#include "kit/palette_block.h"

constexpr int kPcxHeaderSize = 128;

// The reader's name rule: a name with no "." anywhere gets ".PCX", cut to
// 255 characters; a dot anywhere, even in a folder, keeps the name as it is.
std::string PcxFileName(const std::string& name);

// Writes "<name> : PCX File Version 3.0" and "Size: WxH" on the console, or
// nothing when the file can't be read or isn't a version 5 PCX file.
void ShowPcxInfo(const std::string& name);

// Decodes a whole PCX file in memory, for pictures up to limits: its
// picture, or why it can't be read. The colours come at 8 bits, to be
// shifted right by 2. Encoded lines longer than the picture is wide (bytes
// per line above W: lines padded to an even length) give their first W
// pixels to the row and drop the rest; otherwise the stream is cut into rows
// of W, a run going on into the next row. Only pictures of one plane of 8
// bits are read.
PictureRead DecodePcx(std::span<const uint8_t> bytes, const PictureLimits& limits);

// The warning shown for a picture whose palette has no 0Ch byte before it.
extern const char* const kPcxUnmarkedPalette;
