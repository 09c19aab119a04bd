// Allegro 4's side of every row: 8-bit memory bitmaps, no display, the same
// clip rectangle and the same coordinates as the kit's side.
#define ALLEGRO_NO_MAGIC_MAIN
#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "work.h"

namespace bench::allegro {
namespace {

// Start fills this one row of shift_map, and draw_lit_sprite looks each sprite pixel up in the row
// named by its light argument. The two must use the same value, or the mapped rows read a row of
// the table that was not set up.
constexpr int kLight = 0;  // the light level draw_lit_sprite is given

BITMAP* page = nullptr;
BITMAP* screen_page = nullptr;
BITMAP* page_image = nullptr;
BITMAP* masked_image = nullptr;
BITMAP* sprite = nullptr;
BITMAP* sheet = nullptr;
BITMAP* other_page = nullptr;
// Static because Allegro keeps just the pointer to it in color_map.
COLOR_MAP shift_map;  // row kLight: the mapped rows' colour table
BITMAP* page_capture = nullptr;
BITMAP* sprite_capture = nullptr;

// With a null pixel function the contents stay undefined, so such a bitmap has to be filled or
// drawn before it is read. Pixels are stored through the line pointers, which ignore the clip
// rectangle.
BITMAP* Made(int w, int h, uint8_t (*pixel)(int, int)) {
  BITMAP* bitmap = create_bitmap_ex(8, w, h);
  if (bitmap == nullptr) throw std::runtime_error("create_bitmap_ex failed");
  if (pixel != nullptr) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) bitmap->line[y][x] = pixel(x, y);
  }
  return bitmap;
}

// Target::page_image and Target::sprite_image name the buffers that captures are written into, not
// the source pictures page_image and sprite. Returning the sources here would let Fill wipe the
// pictures that later rows draw from.
BITMAP* Of(Target target) {
  switch (target) {
    case Target::page:
      return page;
    case Target::screen:
      return screen_page;
    case Target::page_image:
      return page_capture;
    case Target::sprite_image:
      return sprite_capture;
  }
  // Fill and Contents use the result without a test, so a new Target needs its own case above.
  return nullptr;
}

}  // namespace

// Has to run before the other functions here, which all work on the bitmaps made below.
// SYSTEM_NONE gives Allegro without any window or screen, enough for memory bitmaps.
void Start() {
  if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) throw std::runtime_error("install_allegro failed");
  set_color_depth(8);
  page = Made(kWidth, kHeight, nullptr);
  screen_page = Made(kWidth, kHeight, nullptr);
  page_image = Made(kWidth, kHeight, PatternPixel);
  masked_image = Made(kWidth, kHeight, MaskedPixel);
  sprite = Made(kSpriteSize, kSpriteSize, SpritePixel);
  sheet = Made(kSpriteSize * kSheetFrames, kSpriteSize, SheetPixel);
  // Holds the same picture as page_image but in its own bitmap, as the source copy_rects reads
  // while it draws on page.
  other_page = Made(kWidth, kHeight, PatternPixel);
  for (int i = 0; i < 256; ++i) shift_map.data[kLight][i] = MappedColour(i);
  color_map = &shift_map;
  page_capture = Made(kWidth, kHeight, nullptr);
  sprite_capture = Made(kSpriteSize, kSpriteSize, nullptr);
}

// Both corners are inclusive: 20..299 leaves 280 columns. The clip is set on page alone, so copies
// into screen_page and the captures still cover those bitmaps whole.
void Select(const Rect& clip) { set_clip_rect(page, clip.x1, clip.y1, clip.x2, clip.y2); }

// The switch runs once, when a row is set up; the timed loop calls just the returned function. The
// lambdas capture nothing and reach the bitmaps through the file's globals.
WorkFn Work(Case c) {
  switch (c) {
    case Case::clear:
      return [] { clear_to_color(page, kColour); };
    case Case::show_page:
      return [] { blit(page, screen_page, 0, 0, 0, 0, kWidth, kHeight); };
    case Case::filled_box_page:
      return [] {
        // The fill covers the border too, so the outline must be drawn after it.
        rectfill(page, 0, 0, kWidth - 1, kHeight - 1, kColour);
        rect(page, 0, 0, kWidth - 1, kHeight - 1, kOutline);
      };
    case Case::filled_box_100:
      return [] {
        // Inclusive corners: 110..209 and 50..149 make a box of 100 x 100.
        rectfill(page, 110, 50, 209, 149, kColour);
        rect(page, 110, 50, 209, 149, kOutline);
      };
    case Case::put_image_page:
      return [] { blit(page_image, page, 0, 0, 0, 0, kWidth, kHeight); };
    case Case::put_sprites:
      return [] {
        for (const Point& p : kInside) blit(sprite, page, 0, 0, p.x, p.y, kSpriteSize, kSpriteSize);
      };
    case Case::get_image_page:
      return [] { blit(page, page_capture, 0, 0, 0, 0, kWidth, kHeight); };
    case Case::get_sprites:
      return [] {
        // Every capture lands at 0, 0 of the same small bitmap, so what remains for the comparison
        // is the last position of kInside.
        for (const Point& p : kInside) blit(page, sprite_capture, p.x, p.y, 0, 0, kSpriteSize, kSpriteSize);
      };
    case Case::put_pixels:
      return [] {
        for (const Point& p : kPixels) putpixel(page, p.x, p.y, kColour);
      };
    case Case::hlines_long:
      return [] {
        // 220 lines from row -10 to 209, each overhanging both sides, so the cost of clipping and
        // of rejecting whole lines is part of the row.
        for (int y = -10; y < kHeight + 10; ++y) hline(page, -50, y, 500, kColour);
      };
    case Case::hlines_short:
      return [] {
        for (const Segment& s : kShortLines) hline(page, s.a, s.fixed, s.b, kColour);
      };
    case Case::vlines_long:
      return [] {
        for (int x = -20; x < kWidth + 20; ++x) vline(page, x, -50, 300, kColour);
      };
    case Case::boxes:
      return [] {
        for (const Rect& r : kBoxes) rect(page, r.x1, r.y1, r.x2, r.y2, kColour);
      };
    case Case::filled_boxes:
      return [] {
        for (const Rect& r : kBoxes) {
          rectfill(page, r.x1, r.y1, r.x2, r.y2, kColour);
          rect(page, r.x1, r.y1, r.x2, r.y2, kOutline);
        }
      };
    case Case::demo_lines:
      return [] {
        for (const Rect& r : kDemoLines) line(page, r.x1, r.y1, r.x2, r.y2, kColour);
      };
    case Case::long_lines:
      return [] {
        for (const Rect& r : kLongLines) line(page, r.x1, r.y1, r.x2, r.y2, kColour);
      };
    case Case::demo_lines_fast:
      return [] {
        // fastline trades exact pixels for speed when a line is clipped, so its result may differ
        // from line's for the same ends.
        for (const Rect& r : kDemoLines) fastline(page, r.x1, r.y1, r.x2, r.y2, kColour);
      };
    case Case::long_lines_fast:
      return [] {
        for (const Rect& r : kLongLines) fastline(page, r.x1, r.y1, r.x2, r.y2, kColour);
      };
    case Case::put_image_offset:
      // The negative position cuts off the picture's first 40 columns and 25 rows: its pixel 60,
      // 35 lands on 20, 10 of the page.
      return [] { blit(page_image, page, 0, 0, -40, -25, kWidth, kHeight); };
    case Case::put_sprites_around:
      return [] {
        for (const Point& p : kAround) blit(sprite, page, 0, 0, p.x, p.y, kSpriteSize, kSpriteSize);
      };
    case Case::put_image_masked:
      // In 8-bit bitmaps colour 0 is the transparent one, which is why MaskedPixel and SpritePixel
      // use 0 for their gaps.
      return [] { masked_blit(masked_image, page, 0, 0, 0, 0, kWidth, kHeight); };
    case Case::put_sprites_masked:
      return [] {
        for (const Point& p : kAround) masked_blit(sprite, page, 0, 0, p.x, p.y, kSpriteSize, kSpriteSize);
      };
    case Case::put_sprites_part:
      return [] {
        int frame = 0;
        // % and * group from the left, so the source column runs 0, 16, 32, 48 and then 0 again,
        // one sheet frame per sprite.
        for (const Point& p : kAround)
          masked_blit(sheet, page, frame++ % kSheetFrames * kSpriteSize, 0, p.x, p.y, kSpriteSize, kSpriteSize);
      };
    case Case::put_sprites_flipped:
      return [] {
        for (const Point& p : kAround) draw_sprite_h_flip(page, sprite, p.x, p.y);
      };
    case Case::put_sprites_mapped:
      return [] {
        // Zero pixels are skipped before the lookup; a ring pixel of 41 is drawn as 141.
        for (const Point& p : kAround) draw_lit_sprite(page, sprite, p.x, p.y, kLight);
      };
    case Case::copy_rects:
      return [] {
        // Source and destination are paired by index. Sources come from kInside, so the read is
        // never cut; destinations from kAround may be.
        for (int i = 0; i < kSpriteBatch; ++i) {
          const Point& from = kInside[static_cast<size_t>(i)];
          const Point& to = kAround[static_cast<size_t>(i)];
          blit(other_page, page, from.x, from.y, to.x, to.y, kSpriteSize, kSpriteSize);
        }
      };
  }
  return nullptr;
}

// Select must follow, since this leaves page with the full clip rectangle.
void Fill(Target target, uint8_t value) {
  // An earlier Select may have narrowed the clip, and the blit below would then leave old pixels
  // in the border.
  set_clip_rect(page, 0, 0, kWidth - 1, kHeight - 1);
  // Comes before the fill so that captures and page copies have a known picture to read. If the
  // target is page itself, the loop below overwrites it completely.
  blit(page_image, page, 0, 0, 0, 0, kWidth, kHeight);
  BITMAP* bitmap = Of(target);
  for (int y = 0; y < bitmap->h; ++y)
    for (int x = 0; x < bitmap->w; ++x) bitmap->line[y][x] = value;
}

// Rows from top to bottom without padding, the same order and length as the kit's Contents,
// because the comparison walks both by one index.
std::vector<uint8_t> Contents(Target target) {
  BITMAP* bitmap = Of(target);
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(bitmap->w * bitmap->h));
  for (int y = 0; y < bitmap->h; ++y) pixels.insert(pixels.end(), bitmap->line[y], bitmap->line[y] + bitmap->w);
  return pixels;
}

}  // namespace bench::allegro
