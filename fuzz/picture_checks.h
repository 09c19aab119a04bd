// What every picture reader must hand over, whatever the file: a picture
// within the limits asked for, its pixels and table of the sizes it says,
// and, through the converter's colour steps, a kit picture of 6-bit colours.
#pragma once

#include <cstdint>
#include <span>

#include "fuzz/fuzz_machine.h"
#include "imgconv/kit_colours.h"
#include "imgconv/picture.h"

namespace fuzz {

// Small enough that the quantiser runs for every input.
inline const PictureLimits kFuzzLimits{1024, 128 * 128, {}};

inline void CheckPictureRead(const PictureRead& read) {
  if (!read.picture) {
    if (read.problem.empty()) Finding("a refused picture gives no reason");
    return;
  }
  const Picture& p = *read.picture;
  if (p.width < 1 || p.height < 1 || p.width > kFuzzLimits.max_side ||
      p.height > kFuzzLimits.max_side || int64_t{p.width} * p.height > kFuzzLimits.max_pixels) {
    Finding("a picture outside the limits was handed over");
  }
  const size_t count = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
  if (p.pixels.size() != count * (p.indexed ? 1 : 4)) Finding("the pixels don't fill the picture");
  if (p.indexed && (p.colours.empty() || p.colours.size() > 256)) Finding("a colour table of no use");

  KitPicture own;
  if (!OwnColours(p, false, own)) return;
  const KitPicture mapped = MapOntoPalette(p, DefaultKitPalette());
  const KitPicture& own_colours = own;
  for (const KitPicture* kit : {&own_colours, &mapped}) {
    if (kit->pixels.size() != count) Finding("the kit picture has the wrong size");
    for (uint8_t v : kit->palette) {
      if (v > 63) Finding("a palette value above 63");
    }
  }
  if (MeanError(p, mapped) < 0) Finding("a negative mean error");
}

}  // namespace fuzz
