#include "platform/display/gif_timing.h"

#include <algorithm>

namespace pc::display {

GifTimeline::Step GifTimeline::Changed(uint64_t micros) {
  if (!started_) {
    started_ = true;
    offset_ = static_cast<int64_t>(image_start_ * kMicrosPerCenti) - static_cast<int64_t>(micros);
    return {};
  }
  const uint64_t at = static_cast<uint64_t>(static_cast<int64_t>(micros) + offset_);
  const uint64_t nearest = (at + kMicrosPerCenti / 2) / kMicrosPerCenti;
  if (nearest >= image_start_ + kShortestDelay) {
    // Long enough: the boundary falls on the nearest centisecond.
    Step step{true, nearest - image_start_};
    image_start_ = nearest;
    return step;
  }
  if (at >= (image_start_ + 1) * kMicrosPerCenti) {
    // Shown for at least one of the two centiseconds it is held: the new
    // picture comes less than a centisecond late.
    image_start_ += kShortestDelay;
    return {true, kShortestDelay};
  }
  // Gone within a centisecond of its start: the new picture takes its place
  // and comes less than a centisecond early.
  return {};
}

uint64_t GifTimeline::Ended(uint64_t micros) {
  const uint64_t at = static_cast<uint64_t>(static_cast<int64_t>(micros) + offset_);
  const uint64_t nearest = (at + kMicrosPerCenti / 2) / kMicrosPerCenti;
  const uint64_t delay = std::max(nearest, image_start_ + kShortestDelay) - image_start_;
  image_start_ += delay;
  started_ = false;
  return delay;
}

}  // namespace pc::display
