// Records every frame the display showed as an animated GIF: one image per
// shown frame that differs from the one before, each held for as long as it
// stood on the screen in machine time, and never less than 2 centiseconds
// (see gif_timing.h). An image holds the rectangle of what changed, its
// pixels that look as before transparent where that compresses better
// (gif_image.h); it carries a colour table of its own only when its colours
// differ from the file's first ones, and then only up to the highest colour
// index it uses.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/gif_timing.h"
#include "platform/vga.h"

namespace pc::display {

class Recorder {
 public:
  // origin follows the path in a message about the file.
  explicit Recorder(std::string path, std::string origin = " (VEK2_RECORD)");
  ~Recorder();  // finishes the file
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The display showed this frame at machine time micros.
  void Shown(const uint8_t* pixels, const uint8_t* dac, uint64_t micros);
  // Nothing is shown any more from micros on (text mode, or power-off).
  void Blank(uint64_t micros);
  // Writes the last frame and closes the file. False when writing failed.
  bool Finish(uint64_t micros);
  // Why the file could not be written.
  const std::string& Reason() const { return reason_; }

 private:
  struct Frame {
    std::array<uint8_t, kDisplaySize> pixels{};
    std::array<uint8_t, kDacSize> dac{};
  };
  struct Gif;

  bool OpenFile();
  void WritePending(uint64_t delay);
  bool WriteImage(uint64_t delay);

  std::string path_;
  std::string origin_;
  std::unique_ptr<Gif> gif_;
  GifTimeline timeline_;
  Frame pending_;           // shown, not yet written: its end is unknown
  bool have_pending_ = false;
  uint64_t last_micros_ = 0;  // when the display last showed something
  Frame written_;           // the canvas as the file shows it so far
  bool have_written_ = false;
  std::array<uint8_t, kDacSize> file_colours_{};  // the file's own colour table
  bool failed_ = false;
  std::string reason_;
};

}  // namespace pc::display
