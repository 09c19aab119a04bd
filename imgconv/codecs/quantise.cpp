#include "imgconv/codecs/quantise.h"

#include <libimagequant.h>
#ifndef __EMSCRIPTEN__
#include <omp.h>
#endif

namespace {

// The library's balance of speed and quality, 1 to 10 (4 its default): 5 gave
// the same mean error as 4 on the pictures measured (5.49 and 0.90 against
// 5.48 and 0.90) in half the time.
constexpr int kSpeed = 5;

#ifndef __EMSCRIPTEN__  // the web build has no OpenMP: one thread
// Up to this many pixels the library's threads cost more to start and
// synchronise than they save (a 320 x 200 picture took 0.15 s on one thread
// and 1.1 s on fifteen, on a busy machine); larger sheets get them all.
constexpr int64_t kOneThreadPixels = 1 << 20;
#endif

}  // namespace

bool Quantise(std::span<const uint8_t> rgba, int32_t width, int32_t height, bool dither,
              Quantised& out) {
#ifndef __EMSCRIPTEN__
  if (int64_t{width} * height <= kOneThreadPixels) omp_set_num_threads(1);
#endif
  liq_attr* attr = liq_attr_create();
  if (attr == nullptr) return false;
  liq_set_max_colors(attr, 256);
  liq_set_speed(attr, kSpeed);
  // Colours are chosen at 8 bits and rounded to the palette's 6 afterwards.
  // Telling the library of the 6 bits (its posterization) made it choose
  // fewer colours, with a larger mean error (1.29 against 0.90 of 255 on the
  // README's picture) and none smaller on any picture measured; mapping the
  // picture a second time onto the rounded colours cost three times as long
  // for a mean error smaller by 0.03 on the plasma and larger on the README's.
  liq_image* image = liq_image_create_rgba(attr, rgba.data(), width, height, 0);
  liq_result* result = nullptr;
  bool ok = image != nullptr && liq_image_quantize(image, attr, &result) == LIQ_OK;
  if (ok) {
    liq_set_dithering_level(result, dither ? 1.0f : 0.0f);
    out.indices.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    ok = liq_write_remapped_image(result, image, out.indices.data(), out.indices.size()) == LIQ_OK;
  }
  if (ok) {
    const liq_palette* palette = liq_get_palette(result);
    out.colours.clear();
    for (unsigned i = 0; i < palette->count; ++i) {
      const liq_color& c = palette->entries[i];
      out.colours.push_back({c.r, c.g, c.b, c.a});
    }
  }
  if (result != nullptr) liq_result_destroy(result);
  if (image != nullptr) liq_image_destroy(image);
  liq_attr_destroy(attr);
  return ok;
}

bool QuantiseSet(std::span<const RgbaPicture> pictures, bool dither, std::vector<Quantised>& out) {
#ifndef __EMSCRIPTEN__
  int64_t total = 0;
  for (const RgbaPicture& p : pictures) total += int64_t{p.width} * p.height;
  if (total <= kOneThreadPixels) omp_set_num_threads(1);
#endif
  liq_attr* attr = liq_attr_create();
  if (attr == nullptr) return false;
  liq_set_max_colors(attr, 256);
  liq_set_speed(attr, kSpeed);
  liq_histogram* histogram = liq_histogram_create(attr);
  std::vector<liq_image*> images;
  bool ok = histogram != nullptr;
  for (const RgbaPicture& p : pictures) {
    if (!ok) break;
    liq_image* image = liq_image_create_rgba(attr, p.rgba.data(), p.width, p.height, 0);
    if (image == nullptr) {
      ok = false;
      break;
    }
    images.push_back(image);
    ok = liq_histogram_add_image(histogram, attr, image) == LIQ_OK;
  }
  liq_result* result = nullptr;
  if (ok) ok = liq_histogram_quantize(histogram, attr, &result) == LIQ_OK;
  if (ok) {
    liq_set_dithering_level(result, dither ? 1.0f : 0.0f);
    // The palette chosen from the histogram: remapping a picture refines the
    // library's copy for that picture alone, and the set keeps one for all.
    std::vector<Colour> colours;
    const liq_palette* palette = liq_get_palette(result);
    for (unsigned i = 0; i < palette->count; ++i) {
      const liq_color& c = palette->entries[i];
      colours.push_back({c.r, c.g, c.b, c.a});
    }
    out.assign(pictures.size(), Quantised{});
    for (size_t i = 0; i < pictures.size() && ok; ++i) {
      out[i].indices.resize(pictures[i].rgba.size() / 4);
      out[i].colours = colours;
      ok = liq_write_remapped_image(result, images[i], out[i].indices.data(), out[i].indices.size()) ==
           LIQ_OK;
    }
  }
  if (result != nullptr) liq_result_destroy(result);
  for (liq_image* image : images) liq_image_destroy(image);
  if (histogram != nullptr) liq_histogram_destroy(histogram);
  liq_attr_destroy(attr);
  return ok;
}
