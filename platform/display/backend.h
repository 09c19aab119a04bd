// A display backend: where the machine's time comes from, where the screen
// is shown and where input comes from. Backends hand input to the devices
// (platform/devices.h) as it arrives.
#pragma once

#include <cstdint>
#include <memory>

namespace pc::display {

class Backend {
 public:
  virtual ~Backend() = default;

  // Machine time in microseconds since power-on.
  virtual uint64_t Now() const = 0;
  // A little time passes: the virtual clock moves, a real one by itself.
  virtual void PassTime(uint64_t micros) = 0;
  // Waits towards machine time t; a real clock may return earlier so the
  // caller can keep the window alive.
  virtual void WaitUntil(uint64_t t) = 0;

  // Graphics mode went on or off: the window opens or closes.
  virtual void GraphicsMode(bool on) = 0;
  // A vertical retrace began: show the frame. pixels is 320 x 200, dac 768
  // six-bit values.
  virtual void Present(const uint8_t* pixels, const uint8_t* dac) = 0;
  // Gathers input; true when something arrived.
  virtual bool PumpEvents() = 0;
  // A poll found nothing to do: a short pause, so a program that never
  // waits doesn't hold a core.
  virtual void Rest() = 0;
  // Whether the user can type into a window now.
  virtual bool HasWindow() const = 0;
};

struct WindowOptions {
  int scale = 3;
  bool fullscreen = false;
  bool aspect = true;
};

std::unique_ptr<Backend> MakeHeadless();
// Ends the program with status 1 and a line naming VEK2_VIDEO=headless when
// no window can be opened (checked when graphics mode goes on).
std::unique_ptr<Backend> MakeWindow(const WindowOptions& options);

}  // namespace pc::display
