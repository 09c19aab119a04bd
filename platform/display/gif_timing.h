// When each image of a recording starts and how long it lasts. Browsers and
// players stretch a delay of 1 centisecond to 10, so every image is held for
// at least 2; frames shown for a shorter time are merged into the next one
// (the later picture is kept). The image boundaries stay within a
// centisecond of the moment the screen really changed, so that at every
// point of the recording the picture shown is one the screen showed less
// than a centisecond earlier or later.
#pragma once

#include <cstdint>

namespace pc::display {

class GifTimeline {
 public:
  static constexpr uint64_t kMicrosPerCenti = 10000;
  static constexpr uint64_t kShortestDelay = 2;  // centiseconds

  // What to do with the image shown so far when the screen changes.
  struct Step {
    bool write = false;  // write it, held for delay; else drop it: the new picture takes its place
    uint64_t delay = 0;  // centiseconds
  };

  // The screen showed a new picture at machine time micros. The first call
  // starts the recording's first image.
  Step Changed(uint64_t micros);
  // Nothing is shown from micros on (a pause or the end): the last image's
  // delay, at least the shortest. The time until the next picture is left
  // out of the recording: that picture starts where the written ones end.
  uint64_t Ended(uint64_t micros);

  // Where the current image starts in the recording, in centiseconds.
  uint64_t ImageStart() const { return image_start_; }
  bool Started() const { return started_; }

 private:
  bool started_ = false;      // an image is open
  uint64_t image_start_ = 0;  // centiseconds into the recording
  int64_t offset_ = 0;        // machine time + offset = recording time, in micros
};

}  // namespace pc::display
