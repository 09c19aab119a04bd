/*
 * Turns a picture's width and height into a refusal text, or nothing, cheapest tests first.
 */
#include "imgconv/picture.h"

std::optional<std::string> SizeProblem(int64_t width, int64_t height, const PictureLimits& limits) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height <= 0) {
    return "the file gives a size of " + size + ", which holds no picture: the file is damaged";
  }
  if (width > limits.max_side || height > limits.max_side) {
    return size + " is larger than " + std::to_string(limits.max_side) + " x " +
           std::to_string(limits.max_side) + ", the largest picture IMGCONV reads: crop it";
  }
  // Both sides are at most max_side, an int32_t, by now, so this product fits 64 bits whatever the
  // header said.
  if (width * height > limits.max_pixels) {
    return size + " is " + std::to_string(width * height) + " pixels; a kit image holds at most " +
           std::to_string(limits.max_pixels) + ": crop it, or cut it into tiles with --tiles";
  }
  // The caller's test runs last and sees only sizes within both limits.
  if (limits.fits) return limits.fits(width, height);
  return std::nullopt;
}
