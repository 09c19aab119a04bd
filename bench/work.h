// One benchmark row: a piece of work done by the kit, by the plain memory
// operation that bounds it, and by Allegro 4, on the same coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "cases.h"

namespace bench {

enum class Case {
  clear,
  show_page,
  filled_box_page,
  filled_box_100,
  put_image_page,
  put_sprites,
  get_image_page,
  get_sprites,
  put_pixels,
  hlines_long,
  hlines_short,
  vlines_long,
  boxes,
  filled_boxes,
  demo_lines,
  long_lines,
  demo_lines_fast,  // the same lines, against Allegro's fastline
  long_lines_fast,
  put_image_offset,
  put_sprites_around,
  put_image_masked,
  put_sprites_masked,
  put_sprites_part,     // 16x16 frames of a sheet of four
  put_sprites_flipped,  // mirrored left to right
  put_sprites_mapped,   // through a colour table
  copy_rects,           // 16x16 from another page
};

// Where a case's work lands, for the pixel comparison.
enum class Target { page, screen, page_image, sprite_image };

using WorkFn = void (*)();

struct Row {
  const char* name;  // the routine and its case, as the report shows it
  Case work;
  Rect clip;  // the clip rectangle in force
  Target target;
  const char* limit_name;    // the memory operation, or null
  const char* allegro_name;  // the peer's routines, or null
  // Why the kit's pixels differ from the peer's by design, or null: then
  // they must be the same.
  const char* differs_by_design = nullptr;
};

std::vector<Row> Rows();

// The kit's side (kit_work.cpp): the machine is powered on headless, the kit
// opened with two pages and page 1 selected. Limit gives the plain memory
// operation on the kit's own buffers.
namespace kit {
void Start();
void Select(const Rect& clip);
WorkFn Work(Case c);
WorkFn Limit(Case c);
void Fill(Target target, uint8_t value);
std::vector<uint8_t> Contents(Target target);
}  // namespace kit

// Allegro's side (allegro_work.cpp): 8-bit memory bitmaps of the same sizes.
namespace allegro {
void Start();
void Select(const Rect& clip);
WorkFn Work(Case c);
void Fill(Target target, uint8_t value);
std::vector<uint8_t> Contents(Target target);
}  // namespace allegro

}  // namespace bench
