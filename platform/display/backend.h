// A display backend: where the machine's time comes from, where the screen
// is shown and where input comes from. Backends hand input to the machine
// (Host) as it arrives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/filter.h"
#include "platform/display/output_file.h"

namespace pc::display {

// The machine as a backend sees it: where input goes.
class Host {
 public:
  virtual ~Host() = default;
  virtual void MoveTo(int x, int y) = 0;       // the pointer should reach screen pixel (x, y)
  virtual void Mickeys(int dx, int dy) = 0;    // the mouse moved by exactly this much (captured)
  virtual void PointerLeft() = 0;              // the host pointer left the window
  virtual void Button(int button, bool down) = 0;  // 0 left, 1 right, 2 middle
  virtual void Key(char key) = 0;              // a character straight into the key buffer
  // A key by position (platform/keyboard_controller.h) goes down or up; a
  // second KeyDown while it is held is the keyboard's auto-repeat.
  virtual void KeyDown(uint16_t key) = 0;
  virtual void KeyUp(uint16_t key) = 0;
  virtual void ReleaseKeys() = 0;              // the window lost the focus
  virtual void LockKeys(bool caps, bool num) = 0;  // the keyboard's lock lights
  virtual void Close() = 0;                    // the user closed the window
  // A game pad (platform/game_port.h): button 0..7 as pc::PadButton, axis
  // 0..3 (left stick x, y, right stick x, y) at -32768..32767.
  virtual void PadButton(int button, bool down) = 0;
  virtual void PadAxis(int axis, int value) = 0;
  // No window can be opened: says so in one line naming VEK2_VIDEO=headless
  // and ends the program with status 1.
  [[noreturn]] virtual void NoWindow(const std::string& reason) = 0;
  // A file the backend writes (screenshots, recordings), as the machine
  // writes its own.
  virtual std::unique_ptr<OutputFile> OpenOutputFile(const std::string& path) = 0;
  // The window's key for a recording with sound: from now on the machine's
  // sound also goes into a WAV file at path, until StopSoundCapture, which
  // is true when the file was written.
  virtual void StartSoundCapture(const std::string& /*path*/) {}
  virtual bool StopSoundCapture() { return false; }
};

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
  // Polls found nothing to do: a pause until machine time until (the next
  // retrace) or until input arrives, whichever comes first, so that a
  // program that never waits doesn't hold a core.
  virtual void Rest(uint64_t until) = 0;
  // Whether the user can type into a window now.
  virtual bool HasWindow() const = 0;
  // Whether this is the headless backend: virtual time, input from the
  // script alone.
  virtual bool Headless() const { return false; }
  // The program's title for its window (the window may add notes of its own).
  virtual void SetTitle(const std::string& /*title*/) {}
  // A program wrote to the speaker's ports at machine time micros: from
  // then on it plays hz, or nothing for 0. A backend with sound plays it.
  virtual void Tone(uint64_t /*micros*/, double /*hz*/) {}
  // The machine's sound: count stereo frames (44.1 kHz, left then right),
  // the first of them frame first, which plays at first / 44100 seconds of
  // machine time. A backend with sound plays them.
  virtual void Sound(uint64_t /*first*/, const int16_t* /*frames*/, size_t /*count*/) {}
  // Ends the program, as opening the window would, when no window could be
  // opened; a backend without windows has nothing to check.
  virtual void CheckDisplay() {}
  // The console is about to read a line from standard input. A backend
  // whose user types it elsewhere (the web page's console) waits here until
  // a whole line is there; the others return at once.
  virtual void AwaitLine() {}
};

struct WindowOptions {
  int scale = 3;
  bool fullscreen = false;
  bool aspect = true;
  WindowFilter filter = WindowFilter::sharp;
  bool capture_mouse = false;  // captured on a click, else seamless
};

std::unique_ptr<Backend> MakeHeadless();
// Ends the program with status 1 and a line naming VEK2_VIDEO=headless when
// no window can be opened (checked when graphics mode goes on).
std::unique_ptr<Backend> MakeWindow(const WindowOptions& options, Host& host);

}  // namespace pc::display
