#include "imgconv/codecs/quantise.h"

#include <libimagequant.h>
#include <omp.h>

namespace {

constexpr int kIgnoredLowBits = 2;  // the palette keeps 6 of each value's 8 bits
constexpr int kSpeed = 4;           // the library's balance of speed and quality
// Up to this many pixels the library's threads cost more to start and
// synchronise than they save (a 320 x 200 picture took 0.15 s on one thread
// and 1.1 s on fifteen, on a busy machine); larger sheets get them all.
constexpr int64_t kOneThreadPixels = 1 << 20;

}  // namespace

bool Quantise(std::span<const uint8_t> rgba, int32_t width, int32_t height, bool dither,
              Quantised& out) {
  if (int64_t{width} * height <= kOneThreadPixels) omp_set_num_threads(1);
  liq_attr* attr = liq_attr_create();
  if (attr == nullptr) return false;
  liq_set_max_colors(attr, 256);
  liq_set_speed(attr, kSpeed);
  liq_set_min_posterization(attr, kIgnoredLowBits);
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
