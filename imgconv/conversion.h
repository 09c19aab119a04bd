// The steps every mode of the converter shares: ending the run with an
// error, the palette of --palette, reading a picture and giving it the kit's
// colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imgconv/kit_colours.h"
#include "imgconv/options.h"
#include "imgconv/picture.h"
#include "imgconv/read_picture.h"

// "!! message" and the reason on a line of its own, then status 1.
[[noreturn]] void Fail(const std::string& message, const std::string& why = "");

// The palette of --palette: the kit's default, or the first 768 bytes of a
// palette file.
KitPalette LoadGivenPalette(const std::string& given);

// Reads the picture, says what it is and applies --transparent, or ends the
// run with the reason. lines receives the reader's warnings.
Picture ReadGivenPicture(const std::string& input_name, const Options& options,
                         const PictureLimits& limits, std::vector<std::string>& lines);

// The same for a file already read: its picture, or the end of the run.
Picture TakeGivenPicture(PictureFile& file, const std::string& input_name, const Options& options,
                         std::vector<std::string>& lines);

// The palette of --palette, if given, loaded (or the run ended) before any
// picture is read.
std::optional<KitPalette> GivenPalette(const Options& options);

// The picture in the kit's colours: mapped onto the given palette, its own,
// or reduced; the line saying how (and its mean error) goes to lines.
KitPicture InKitColours(Picture&& picture, const std::optional<KitPalette>& given,
                        const Options& options, std::vector<std::string>& lines);

// The .VKI block of a picture: its two size words and its pixels.
std::vector<uint8_t> ImageBlock(const KitPicture& kit);

// "how; mean error E of 255."
std::string ErrorNote(const std::string& note, double mean_error);
