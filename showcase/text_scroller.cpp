#include "showcase/text_scroller.h"

#include "kit/text.h"
#include "platform/vga.h"
#include "showcase/colours.h"

void TextScroller::Init() {
  Count = 0;
  X = pc::kScreenWidth;
  Y = 5;
}

void TextScroller::AddLine(const std::string& text) {
  if (Count >= kScrollerCapacity) return;
  Lines[static_cast<size_t>(Count)] = text.substr(0, kMaxLineLength);
  ++Count;
}

void TextScroller::Step() {
  // Texts follow one another with two spaces' width beyond the spacing
  // column that already ends each text.
  const int32_t gap = 2 * VekTextWidth(" ");
  // Positions stay 32-bit here: a long list runs far past 32767 pixels, and
  // a 16-bit compare would wrap those texts back onto the page.
  int32_t x = X;
  for (size_t i = 0; i < static_cast<size_t>(Count); ++i) {
    const int32_t width = VekTextWidth(Lines[i]);
    if (x + width >= 0 && x < pc::kScreenWidth) {
      VekWriteShadowed(static_cast<int16_t>(x), static_cast<int16_t>(Y), kTextColour,
                       kShadowColour, Lines[i]);
    }
    x += width + gap;
  }
  --X;
}
