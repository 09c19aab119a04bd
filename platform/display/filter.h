// How the window scales the screen (VEK2_FILTER).
#pragma once

namespace pc {

enum class WindowFilter {
  sharp,    // integer prescale, then a filtered scale to the full 4:3 size
  integer,  // every row the same height: whole factors, 4:3 as near as they get
  nearest,  // the full 4:3 size, rows of uneven height
};

}  // namespace pc
