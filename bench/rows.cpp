// The rows of the kit's table: first the page-wide routines against their
// memory-operation limit (whole-page clip), then the primitives against
// Allegro under a clip rectangle that every batch reaches past.
#include "work.h"

namespace bench {

namespace {

// Goes in differs_by_design for the four VekLine rows, which excuses them from matching the peer's
// pixels. With truncation a slope of 1/3 becomes 0.33, so after 300 steps a line has moved 99
// pixels instead of 100.
const char* const kOwnLine = "the kit's own line, its slope truncated to hundredths";

}  // namespace

// Builds a new table on each call, with every Case used once. A line set drawn against both line
// and fastline needs two Cases, since work functions are looked up by Case alone and each row
// names one peer.
std::vector<Row> Rows() {
  // Used by the eight rows that have a memory limit. One byte a pixel makes the page 320 * 200 =
  // 64000 bytes, a single memset or memcpy. A 100 x 100 box is not contiguous in the page, so its
  // limit is 100 separate rows of 100.
  const Rect full = kFullClip;
  // Used by the rows whose coordinates run past the edges, such as x -50 to 500 on a page 320
  // wide, so clipping is part of what they measure. Their limit name is null.
  const Rect peer = kPeerClip;
  // Fields are filled by position: name, case, clip, target, limit name, peer name, then the
  // optional reason. The last three are all strings, so swapping two still compiles and only
  // mislabels the row. Leaving out the reason makes it null, which demands pixels identical to the
  // peer's. The target must name where the work lands, or the comparison looks at the wrong
  // pixels: the VekGetImage rows write to an image, not to the page.
  return {
      {"VekClear", Case::clear, full, Target::page, "memset 64000", "clear_to_color"},
      {"VekShowPage", Case::show_page, full, Target::screen, "memcpy 64000", "blit 320x200"},
      {"VekFilledBox 320x200", Case::filled_box_page, full, Target::page, "memset 200 rows of 320",
       "rectfill + rect"},
      {"VekFilledBox 100x100", Case::filled_box_100, full, Target::page, "memset 100 rows of 100",
       "rectfill + rect"},
      {"VekPutImage opaque 320x200", Case::put_image_page, full, Target::page, "memcpy 200 rows of 320",
       "blit"},
      {"VekPutImage opaque 16x16, 64 sprites", Case::put_sprites, full, Target::page,
       "memcpy 16 rows of 16, 64 times", "blit"},
      {"VekGetImage 320x200", Case::get_image_page, full, Target::page_image, "memcpy 200 rows of 320",
       "blit"},
      {"VekGetImage 16x16, 64 captures", Case::get_sprites, full, Target::sprite_image,
       "memcpy 16 rows of 16, 64 times", "blit"},
      {"VekPutPixel, 4096 pixels, 1/3 clipped", Case::put_pixels, peer, Target::page, nullptr, "putpixel"},
      {"VekHLine, 220 rows from x -50 to 500", Case::hlines_long, peer, Target::page, nullptr, "hline"},
      {"VekHLine, 1024 lines of 1..32", Case::hlines_short, peer, Target::page, nullptr, "hline"},
      {"VekVLine, 360 columns from y -50 to 300", Case::vlines_long, peer, Target::page, nullptr, "vline"},
      {"VekBox, 64 boxes across the clip edges", Case::boxes, peer, Target::page, nullptr, "rect"},
      {"VekFilledBox, 64 boxes across the clip edges", Case::filled_boxes, peer, Target::page, nullptr,
       "rectfill + rect"},
      {"VekLine, 70 lines as in the demo", Case::demo_lines, peer, Target::page, nullptr, "line",
       kOwnLine},
      {"VekLine, 70 lines as in the demo, against fastline", Case::demo_lines_fast, peer, Target::page, nullptr, "fastline",
       kOwnLine},
      {"VekLine, 70 long lines mostly clipped", Case::long_lines, peer, Target::page, nullptr, "line",
       kOwnLine},
      {"VekLine, 70 long lines mostly clipped, against fastline", Case::long_lines_fast, peer, Target::page, nullptr,
       "fastline", kOwnLine},
      {"VekPutImage opaque 320x200 at (-40, -25)", Case::put_image_offset, peer, Target::page, nullptr,
       "blit"},
      {"VekPutImage opaque 16x16, 64 around the edges", Case::put_sprites_around, peer, Target::page, nullptr,
       "blit"},
      {"VekPutImage transparent 320x200", Case::put_image_masked, peer, Target::page, nullptr, "masked_blit"},
      {"VekPutImage transparent 16x16, 64 around the edges", Case::put_sprites_masked, peer, Target::page,
       nullptr, "masked_blit"},
      {"VekPutImagePart transparent, 64 frames of a sheet around the edges", Case::put_sprites_part, peer,
       Target::page, nullptr, "masked_blit"},
      {"VekPutImageFlipped transparent, 64 mirrored around the edges", Case::put_sprites_flipped, peer,
       Target::page, nullptr, "draw_sprite_h_flip"},
      {"VekPutImageMapped transparent, 64 around the edges", Case::put_sprites_mapped, peer, Target::page,
       nullptr, "draw_lit_sprite"},
      {"VekCopyRect 16x16 from another page, 64 around the edges", Case::copy_rects, peer, Target::page,
       nullptr, "blit"},
  };
}

}  // namespace bench
