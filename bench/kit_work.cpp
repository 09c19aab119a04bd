// The kit's side of every row, and the plain memset/memcpy that bounds it,
// working on the same page, screen and image blocks.
#include <cstring>
#include <stdexcept>
#include <vector>

#include "benchmark/benchmark.h"
#include "kit/image_block.h"
#include "kit/sprite.h"
#include "kit/vek2.h"
#include "platform/machine.h"
#include "work.h"

namespace bench::kit {
namespace {

// Each block is an image header followed by its pixels, one byte each.
std::vector<uint8_t> page_image(kFullImageBytes);    // drawn from
std::vector<uint8_t> masked_image(kFullImageBytes);
std::vector<uint8_t> sprite(kSpriteBytes);
// Sized as four separate sprites, each with a header. The sheet is stored as a single 64 x 16
// picture with one header, so the block is a little larger than needed.
std::vector<uint8_t> sheet(kSpriteBytes * kSheetFrames);
uint8_t table[256];
// The capture blocks have exactly the header plus the pixels; Contents relies on this when it
// copies up to end().
std::vector<uint8_t> page_capture(kFullImageBytes);  // captured into
std::vector<uint8_t> sprite_capture(kSpriteBytes);
// These point into the two vectors above once Start has run and own nothing. Resizing either
// vector would leave its pointer dangling.
VekImage page_capture_ref = nullptr;
VekImage sprite_capture_ref = nullptr;

// The row lengths reach memset and memcpy only at run time, as they reach
// the kit: no copy is folded into a fixed-size move by the compiler.
int row_bytes = kWidth;
// The width of the box from column 110 to 209, both included.
int box_bytes = 100;
int sprite_bytes = kSpriteSize;

// The block must already hold the header and w * h bytes, as nothing is resized here. Pixel x, y
// goes to y * w + x: in the 64-wide sheet, 16, 1 is byte 80 after the header.
void MakeImage(std::vector<uint8_t>& block, int w, int h, uint8_t (*pixel)(int, int)) {
  vek2::SetImageSize(block.data(), static_cast<int16_t>(w), static_cast<int16_t>(h));
  uint8_t* pixels = vek2::ImagePixels(block.data());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[y * w + x] = pixel(x, y);
}

// Page 1 is the one Select makes current, so the kit and the plain memory operations work on the
// same bytes. Page 0 is the screen.
uint8_t* Page() { return Pages[1]; }
uint8_t* Screen() { return Pages[0]; }

// w is the distance between source rows and length the bytes copied from each; callers pass equal
// values, but length usually comes from a run-time variable. Nothing is clipped, so the rectangle
// must lie wholly inside the page.
void PutRows(uint8_t* page, int x, int y, const uint8_t* pixels, int w, int h, int length) {
  for (int r = 0; r < h; ++r) std::memcpy(page + (y + r) * kWidth + x, pixels + r * w, static_cast<size_t>(length));
}

// PutRows in the other direction, with the same need for a rectangle inside the page.
void GetRows(uint8_t* pixels, const uint8_t* page, int x, int y, int w, int h, int length) {
  for (int r = 0; r < h; ++r) std::memcpy(pixels + r * w, page + (y + r) * kWidth + x, static_cast<size_t>(length));
}

}  // namespace

// Run once before anything else here: the machine is powered on before the pages are opened, and
// the pages must exist before page 2 is written.
void Start() {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  pc::PowerOn(config);
  if (!VekOpen(2)) throw std::runtime_error("no memory for two pages");
  VekSelPage(1);
  MakeImage(page_image, kWidth, kHeight, PatternPixel);
  MakeImage(masked_image, kWidth, kHeight, MaskedPixel);
  MakeImage(sprite, kSpriteSize, kSpriteSize, SpritePixel);
  MakeImage(sheet, kSpriteSize * kSheetFrames, kSpriteSize, SheetPixel);
  for (int i = 0; i < 256; ++i) table[i] = MappedColour(i);
  // Page 2 keeps the test picture as the source of copy_rects, like other_page on Allegro's side.
  // Drawing goes to page 1, so it stays intact between runs.
  PutRows(Pages[2], 0, 0, vek2::ImagePixels(page_image.data()), kWidth, kHeight, kWidth);
  page_capture_ref = page_capture.data();
  sprite_capture_ref = sprite_capture.data();
  // Handing over a variable that can be changed makes the compiler assume it was, so the lengths
  // are loaded from memory when used.
  benchmark::DoNotOptimize(row_bytes);
  benchmark::DoNotOptimize(box_bytes);
  benchmark::DoNotOptimize(sprite_bytes);
}

// Selects the page again as well as the clip, so a row doesn't depend on what ran before it. The
// limit rows are also started through this, though memset and memcpy take no notice of the clip.
void Select(const Rect& clip) {
  VekSelPage(1);
  VekSetClip(clip.x1, clip.y1, clip.x2, clip.y2);
}

// Each case must draw with the same coordinates and colours as its namesake in Allegro's Work, or
// the count of differing pixels loses its meaning.
WorkFn Work(Case c) {
  switch (c) {
    case Case::clear:
      return [] { VekClear(kColour); };
    case Case::show_page:
      return [] { VekShowPage(); };
    case Case::filled_box_page:
      // Both colours go into one call, outline first, where Allegro's side needs a rectfill and a
      // rect.
      return [] { VekFilledBox(0, 0, kWidth - 1, kHeight - 1, kOutline, kColour); };
    case Case::filled_box_100:
      return [] { VekFilledBox(110, 50, 209, 149, kOutline, kColour); };
    case Case::put_image_page:
      return [] { VekPutImage(page_image.data(), 0, 0, false); };
    case Case::put_sprites:
      return [] {
        for (const Point& p : kInside) VekPutImage(sprite.data(), p.x, p.y, false);
      };
    case Case::get_image_page:
      return [] { VekGetImage(page_capture_ref, 0, 0, kWidth - 1, kHeight - 1, false); };
    case Case::get_sprites:
      return [] {
        // The far corner is inclusive, hence the - 1: a sprite at 100 is read from column 100 to
        // 115.
        for (const Point& p : kInside)
          VekGetImage(sprite_capture_ref, p.x, p.y, p.x + kSpriteSize - 1, p.y + kSpriteSize - 1, false);
      };
    case Case::put_pixels:
      return [] {
        for (const Point& p : kPixels) VekPutPixel(p.x, p.y, kColour);
      };
    case Case::hlines_long:
      return [] {
        // Both ends come first and the row third, whereas Allegro's hline takes the row between
        // the ends.
        for (int16_t y = -10; y < kHeight + 10; ++y) VekHLine(-50, 500, y, kColour);
      };
    case Case::hlines_short:
      return [] {
        for (const Segment& s : kShortLines) VekHLine(s.a, s.b, s.fixed, kColour);
      };
    case Case::vlines_long:
      return [] {
        for (int16_t x = -20; x < kWidth + 20; ++x) VekVLine(-50, 300, x, kColour);
      };
    case Case::boxes:
      return [] {
        for (const Rect& r : kBoxes) VekBox(r.x1, r.y1, r.x2, r.y2, kColour);
      };
    case Case::filled_boxes:
      return [] {
        for (const Rect& r : kBoxes) VekFilledBox(r.x1, r.y1, r.x2, r.y2, kOutline, kColour);
      };
    // The kit's VekLine serves both rows, so the same work is set once against Allegro's line and
    // once against its fastline.
    case Case::demo_lines:
    case Case::demo_lines_fast:
      return [] {
        for (const Rect& r : kDemoLines) VekLine(r.x1, r.y1, r.x2, r.y2, kColour);
      };
    case Case::long_lines:
    case Case::long_lines_fast:
      return [] {
        for (const Rect& r : kLongLines) VekLine(r.x1, r.y1, r.x2, r.y2, kColour);
      };
    case Case::put_image_offset:
      return [] { VekPutImage(page_image.data(), -40, -25, false); };
    case Case::put_sprites_around:
      return [] {
        for (const Point& p : kAround) VekPutImage(sprite.data(), p.x, p.y, false);
      };
    case Case::put_image_masked:
      return [] { VekPutImage(masked_image.data(), 0, 0, true); };
    case Case::put_sprites_masked:
      return [] {
        for (const Point& p : kAround) VekPutImage(sprite.data(), p.x, p.y, true);
      };
    case Case::put_sprites_part:
      return [] {
        int frame = 0;
        for (const Point& p : kAround) {
          // The left edge steps through 0, 16, 32, 48 and repeats. The right edge is inclusive:
          // the sixth sprite, frame 5, takes columns 16 to 31.
          const auto left = static_cast<int16_t>(frame++ % kSheetFrames * kSpriteSize);
          VekPutImagePart(sheet.data(), left, 0, static_cast<int16_t>(left + kSpriteSize - 1), kSpriteSize - 1,
                          p.x, p.y, true);
        }
      };
    case Case::put_sprites_flipped:
      return [] {
        for (const Point& p : kAround) VekPutImageFlipped(sprite.data(), p.x, p.y, true, false, true);
      };
    case Case::put_sprites_mapped:
      return [] {
        // The table is indexed by the sprite's colour and holds the same values as row kLight of
        // Allegro's shift_map.
        for (const Point& p : kAround) VekPutImageMapped(sprite.data(), p.x, p.y, table, true);
      };
    case Case::copy_rects:
      return [] {
        for (int i = 0; i < kSpriteBatch; ++i) {
          const Point& from = kInside[static_cast<size_t>(i)];
          const Point& to = kAround[static_cast<size_t>(i)];
          // The first argument is the page copied from; the corners are inclusive and the last
          // pair is the destination's top left.
          VekCopyRect(2, from.x, from.y, static_cast<int16_t>(from.x + kSpriteSize - 1),
                      static_cast<int16_t>(from.y + kSpriteSize - 1), to.x, to.y);
        }
      };
  }
  // The result is called without a test, so each Case used in a row needs an entry above.
  return nullptr;
}

// Covers just the rows that plain memory operations can do: no clipping, no transparent pixels.
// The others get null, so a row may have a limit_name only if its Case is listed here.
WorkFn Limit(Case c) {
  switch (c) {
    case Case::clear:
      return [] { std::memset(Page(), kColour, kPageBytes); };
    case Case::show_page:
      return [] { std::memcpy(Screen(), Page(), kPageBytes); };
    case Case::filled_box_page:
      return [] {
        // One memset per row, as a box has to be filled, and in the box's colour alone: the
        // outline is left out of the bound.
        for (int y = 0; y < kHeight; ++y) std::memset(Page() + y * kWidth, kColour, static_cast<size_t>(row_bytes));
      };
    case Case::filled_box_100:
      return [] {
        // Rows 50 to 149, 100 bytes each from column 110, matching the inclusive corners given to
        // VekFilledBox.
        for (int y = 50; y < 150; ++y) std::memset(Page() + y * kWidth + 110, kColour, static_cast<size_t>(box_bytes));
      };
    case Case::put_image_page:
      return [] { PutRows(Page(), 0, 0, vek2::ImagePixels(page_image.data()), kWidth, kHeight, row_bytes); };
    case Case::put_sprites:
      return [] {
        // Positions from kInside keep all 16 rows and columns on the page, which PutRows requires.
        for (const Point& p : kInside)
          PutRows(Page(), p.x, p.y, vek2::ImagePixels(sprite.data()), kSpriteSize, kSpriteSize, sprite_bytes);
      };
    case Case::get_image_page:
      return [] { GetRows(vek2::ImagePixels(page_capture.data()), Page(), 0, 0, kWidth, kHeight, row_bytes); };
    case Case::get_sprites:
      return [] {
        for (const Point& p : kInside)
          GetRows(vek2::ImagePixels(sprite_capture.data()), Page(), p.x, p.y, kSpriteSize, kSpriteSize, sprite_bytes);
      };
    default:
      return nullptr;
  }
}

// The page gets the test picture (captures and page copies read it), then
// the target is filled with value.
void Fill(Target target, uint8_t value) {
  // Captures read this picture, whose colours run from 1 to 200. None equals kUntouched, so every
  // captured byte counts as written.
  PutRows(Page(), 0, 0, vek2::ImagePixels(page_image.data()), kWidth, kHeight, kWidth);
  switch (target) {
    case Target::page:
      std::memset(Page(), value, kPageBytes);
      break;
    case Target::screen:
      std::memset(Screen(), value, kPageBytes);
      break;
    case Target::page_image:
      // Just the pixels are filled; the header in front of them is left alone.
      std::memset(vek2::ImagePixels(page_capture.data()), value, kPageBytes);
      break;
    case Target::sprite_image:
      std::memset(vek2::ImagePixels(sprite_capture.data()), value, kSpriteSize * kSpriteSize);
      break;
  }
}

// Returns a copy without the image header, so 64000 bytes or 256 for a sprite, ready to be
// compared byte by byte with Allegro's.
std::vector<uint8_t> Contents(Target target) {
  switch (target) {
    case Target::page:
      // Two pointers in braces select the vector's range constructor, copying everything between
      // them.
      return {Page(), Page() + kPageBytes};
    case Target::screen:
      return {Screen(), Screen() + kPageBytes};
    case Target::page_image:
      return {page_capture.begin() + vek2::kImageHeaderSize, page_capture.end()};
    case Target::sprite_image:
      return {sprite_capture.begin() + vek2::kImageHeaderSize, sprite_capture.end()};
  }
  return {};
}

}  // namespace bench::kit
