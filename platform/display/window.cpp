// The window backend: the screen in an SDL2 window, each pixel 1.2 times as
// tall as wide (as a VGA monitor shows mode 13h), scaled by the chosen
// filter into the window's own surface (window_surface.h), letterboxed when
// resized. The mouse is seamless or captured; the window's own keys
// (own_keys.h) work the window. Time is the real clock.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/complain.h"
#include "platform/display/backend.h"
#include "platform/display/own_keys.h"
#include "platform/display/real_clock.h"
#include "platform/display/recorder.h"
#include "platform/display/screenshot.h"
#include "platform/display/snapshot.h"
#include "platform/display/window_audio.h"
#include "platform/display/window_fullscreen.h"
#include "platform/display/window_keys.h"
#include "platform/display/window_pads.h"
#include "platform/display/window_module.h"
#include "platform/display/window_surface.h"
#include "platform/vga.h"

namespace pc::display {
namespace {

constexpr uint64_t kNoteMicros = 4000000;  // how long a note stands in the title
constexpr uint64_t kPumpIntervalMicros = 500;
constexpr uint64_t kLongestRestMillis = 20;  // a rest ends by then whatever it was asked

// The display libraries keep some memory for good once loaded; the leak
// checker is told not to count what they take while they work for us.
struct LeakCheckPause {
#if defined(__SANITIZE_ADDRESS__)
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
#else
  ~LeakCheckPause() {}  // user-provided, so a pause is no unused variable
#endif
};

class Window final : public Backend {
 public:
  // The clock goes on from now_micros, the machine time when the window
  // was loaded.
  Window(const WindowOptions& options, Host& host, uint64_t now_micros)
      : options_(options),
        host_(host),
        clock_(now_micros) {}
  ~Window() override {
    LeakCheckPause pause;
    audio_.reset();
    Close();
    if (sdl_ready_) SDL_Quit();
  }

  uint64_t Now() const override { return clock_.Now(); }

  void PassTime(uint64_t) override {}

  void WaitUntil(uint64_t t) override { clock_.WaitUntil(t); }

  void GraphicsMode(bool on) override {
    if (on) {
      Open();
    } else {
      Close();
    }
  }

  void Present(const uint8_t* pixels, const uint8_t* dac) override {
    if (!window_) return;
    LeakCheckPause pause;
    if (recording_) recording_->Shown(pixels, dac, Now());
    surface_->Present(pixels, dac);
    if (!note_.empty() && Now() >= note_until_) {
      note_.clear();
      ShowTitle();
    }
  }

  void SetTitle(const std::string& title) override {
    title_ = title.empty() ? "VEK2" : title;
    if (window_) ShowTitle();
  }

  bool PumpEvents() override {
    if (!window_) return false;
    uint64_t now = Now();
    if (!input_waiting_ && now - last_pump_ < kPumpIntervalMicros) return false;
    last_pump_ = now;
    input_waiting_ = false;
    LeakCheckPause pause;
    bool happened = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) happened |= Handle(event);
    return happened;
  }

  void Rest(uint64_t until) override {
    if (window_) {
      const uint64_t now = Now();
      if (until <= now) return;
      LeakCheckPause pause;
      // Blocks on the display's connection: wakes when input comes (taken
      // at the next poll) or at the first millisecond past until.
      const uint64_t millis = std::min<uint64_t>((until - now + 999) / 1000, kLongestRestMillis);
      if (SDL_WaitEventTimeout(nullptr, static_cast<int>(millis)) == 1) input_waiting_ = true;
    } else {
      RealClock::Rest();
    }
  }

  bool HasWindow() const override { return window_ != nullptr; }

  // The audio device opens at the program's first sound.
  void Sound(uint64_t first, const int16_t* frames, size_t count) override {
    if (!audio_) {
      if (std::all_of(frames, frames + 2 * count, [](int16_t s) { return s == 0; })) return;
      LeakCheckPause pause;
      audio_ = std::make_unique<WindowAudio>(clock_.Start());
    }
    audio_->Sound(first, frames, count);
  }

  // Connects to the display, once; ends the program when there is none.
  void CheckDisplay() override {
    if (sdl_ready_) return;
    LeakCheckPause pause;
    if (!DisplayAvailable()) Fail("no display: DISPLAY and WAYLAND_DISPLAY are not set");
    // With only an X display, don't let SDL knock on Wayland's door first.
    if (!UserChoseDriver() && std::getenv("WAYLAND_DISPLAY") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(SDL_GetError());
    sdl_ready_ = true;
    StartPads();
    if (!RealVideoDriver()) Fail("no display to show a window on");
  }

 private:
  void Open() {
    if (window_) return;
    LeakCheckPause pause;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window's own surface, not a texture of a renderer behind it: our
    // scaler draws every pixel once (see docs/performance.md).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A captured mouse moves in mickeys of the mouse, not of a warped pointer.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "0");
    CheckDisplay();
    int width = 0, height = 0;
    WindowSize(width, height);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) Fail(SDL_GetError());
    surface_ = std::make_unique<WindowSurface>(window_, options_.filter, options_.aspect);
    fullscreen_.Forget();
    if (options_.fullscreen) ToggleFullscreen();
    SDL_ShowCursor(SDL_DISABLE);
    ShowTitle();
  }

  // The size VEK2_SCALE asks for, made smaller to fit the screen's usable
  // area when it is larger (said once).
  void WindowSize(int& width, int& height) {
    int scale = options_.scale;
    WindowSizeFor(scale, options_.filter, options_.aspect, width, height);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    while (scale > 1 && (width > usable.w || height > usable.h)) {
      --scale;
      WindowSizeFor(scale, options_.filter, options_.aspect, width, height);
    }
    if (scale != options_.scale && !told_fit_) {
      Complain("VEK2_SCALE=" + std::to_string(options_.scale) + " is larger than the screen (" +
               std::to_string(usable.w) + " x " + std::to_string(usable.h) + "); the window opens at scale " +
               std::to_string(scale));
      told_fit_ = true;
    }
  }

  void ShowTitle() {
    if (!window_) return;
    std::string title = title_;
    if (captured_) title += std::string(" - mouse captured, ") + kReleaseKeyName + " releases it";
    if (!note_.empty()) title += " - " + note_;
    SDL_SetWindowTitle(window_, title.c_str());
    if (surface_) surface_->SetNote(note_);
  }

  // A note for the user: on stderr, and in the title for a moment.
  void Note(const std::string& text) {
    Complain(text);
    note_ = text;
    note_until_ = Now() + kNoteMicros;
    ShowTitle();
  }

  // A driver named by the user is taken as it is; otherwise a window needs a
  // display server, and SDL's stand-ins without a screen don't count.
  static bool UserChoseDriver() { return std::getenv("SDL_VIDEODRIVER") != nullptr; }
  static bool DisplayAvailable() {
    return UserChoseDriver() || std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  }
  static bool RealVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (UserChoseDriver()) return driver != nullptr;
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
  }

  [[noreturn]] void Fail(const char* reason) {
    Close();
    host_.NoWindow(reason);
    std::abort();  // not reached: NoWindow ends the program
  }

  void Close() {
    LeakCheckPause pause;
    StopRecording();
    Release();
    // For measuring (docs/performance.md): how often the window was drawn.
    if (surface_ && std::getenv("VEK2_WINDOW_STATS")) {
      Complain("presents " + std::to_string(surface_->Presents()));
    }
    surface_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
  }

  void ToggleFullscreen() {
    fullscreen_.Toggle(window_);
    surface_->Invalidate();
  }

  // Seamless: the pointer is on the screen pixel under the host pointer.
  void PointerAt(int x, int y) {
    if (captured_) return;
    ScreenPoint point = surface_->ScreenPointAt(x, y);
    host_.MoveTo(point.x, point.y);
  }

  // Captured: the host mouse's motion, in screen pixels of the picture as
  // shown (fractions carried to the next motion).
  void Motion(int dx, int dy) {
    ScreenPoint size = surface_->PictureSize();
    motion_x_ += dx * kScreenWidth;
    motion_y_ += dy * kScreenHeight;
    int mx = motion_x_ / std::max(size.x, 1);
    int my = motion_y_ / std::max(size.y, 1);
    motion_x_ -= mx * std::max(size.x, 1);
    motion_y_ -= my * std::max(size.y, 1);
    if (mx != 0 || my != 0) host_.Mickeys(mx, my);
  }

  void Capture() {
    if (captured_ || SDL_SetRelativeMouseMode(SDL_TRUE) != 0) return;
    captured_ = true;
    motion_x_ = motion_y_ = 0;
    ShowTitle();
  }

  void Release() {
    if (!captured_) return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    captured_ = false;
    ShowTitle();
  }

  // When the host pointer leaves the window, a pointer held at an edge of
  // the screen steps one pixel back inside, so a program that scrolls at
  // the edges stops until the user comes back.
  void PointerLeft() {
    if (captured_) return;
    host_.PointerLeft();
  }

  void Screenshot() {
    std::string stem = FreshCaptureStem(".", ".png", "-shown.png");
    ScreenPoint size = surface_->PictureSize();
    const uint8_t* pixels = surface_->ShownPixels();
    const uint8_t* colours = surface_->ShownColours();
    bool ok = WriteIndexedPng(stem + ".png", pixels, colours) &&
              WriteShownPng(stem + "-shown.png", pixels, colours, size.x, size.y, options_.filter);
    Note(ok ? "screenshot " + stem + ".png and " + stem + "-shown.png"
            : "cannot write the screenshot " + stem + ".png");
  }

  // Either record key stops a recording that runs; Ctrl+F7 starts one with
  // the sound beside it, the same name ending in .wav.
  void ToggleRecording(bool with_sound) {
    if (recording_) {
      StopRecording();
      return;
    }
    const std::string stem = FreshCaptureStem(".", ".gif", ".wav");
    recording_path_ = stem + ".gif";
    sound_path_ = with_sound ? stem + ".wav" : "";
    recording_ = std::make_unique<Recorder>(recording_path_, "");
    recording_->Shown(surface_->ShownPixels(), surface_->ShownColours(), Now());
    if (with_sound) host_.StartSoundCapture(sound_path_);
    Note("recording " + recording_path_ + (with_sound ? " and " + sound_path_ : "") + ", " +
         (with_sound ? kRecordSoundKeyName : kRecordKeyName) + " stops it");
  }

  void StopRecording() {
    if (!recording_) return;
    bool ok = recording_->Finish(Now());
    recording_.reset();
    std::string said = ok ? "recorded " + recording_path_ : "the recording " + recording_path_ + " is incomplete";
    if (!sound_path_.empty()) {
      said += host_.StopSoundCapture() ? "; recorded " + sound_path_ : "; cannot write the sound " + sound_path_;
      sound_path_.clear();
    }
    Note(said);
  }

  void WindowKeyPressed(WindowKey key) {
    switch (key) {
      case WindowKey::fullscreen: ToggleFullscreen(); break;
      case WindowKey::screenshot: Screenshot(); break;
      case WindowKey::record: ToggleRecording(false); break;
      case WindowKey::record_sound: ToggleRecording(true); break;
      case WindowKey::release_mouse: Release(); break;
      case WindowKey::none: break;
    }
  }

  // The window's own keys: the program sees neither their press nor their
  // release.
  bool OwnKey(const SDL_KeyboardEvent& key) {
    if (key.type == SDL_KEYUP) return own_keys_down_.erase(key.keysym.scancode) > 0;
    WindowKey own = WindowKeyOf(key.keysym.sym, key.keysym.mod);
    if (own == WindowKey::none) return false;
    own_keys_down_.insert(key.keysym.scancode);
    if (!key.repeat) WindowKeyPressed(own);
    return true;
  }

  bool Key(const SDL_KeyboardEvent& key) {
    if (OwnKey(key)) return false;
    return PassKey(key, host_);
  }

  // The BIOS's lock flags as the keyboard's lights show them.
  void TakeLockKeys() {
    SDL_Keymod mod = SDL_GetModState();
    host_.LockKeys((mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0);
  }

  bool Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        host_.Close();
        return true;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            host_.Close();
            return true;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            surface_->Invalidate();  // drawn again at the next retrace
            return false;
          case SDL_WINDOWEVENT_LEAVE:
            PointerLeft();
            return true;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Release();
            host_.ReleaseKeys();  // keys let go elsewhere would stay held
            own_keys_down_.clear();
            return true;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            TakeLockKeys();  // Caps Lock or Num Lock may have changed elsewhere
            return false;
          default:
            return false;
        }
      case SDL_MOUSEMOTION:
        if (captured_) {
          Motion(event.motion.xrel, event.motion.yrel);
        } else {
          PointerAt(event.motion.x, event.motion.y);
        }
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1
                     : event.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (button < 0) return false;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (options_.capture_mouse && !captured_ && down) {
          Capture();  // the click that captures is the window's, not the program's
          swallowed_ |= 1u << button;
          return true;
        }
        if (!down && (swallowed_ & (1u << button)) != 0) {
          swallowed_ &= ~(1u << button);
          return true;
        }
        PointerAt(event.button.x, event.button.y);
        host_.Button(button, down);
        return true;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        return Key(event.key);
      default:
        return PassPadEvent(event, host_);
    }
  }

  WindowOptions options_;
  Host& host_;
  RealClock clock_;
  bool sdl_ready_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowSurface> surface_;
  std::string title_ = "VEK2";  // the program's
  std::string note_;            // the window's, for a moment
  uint64_t note_until_ = 0;
  bool told_fit_ = false;
  FullScreen fullscreen_;
  bool captured_ = false;
  unsigned swallowed_ = 0;  // buttons whose press captured the mouse
  int motion_x_ = 0, motion_y_ = 0;  // captured motion not yet a whole pixel
  std::unique_ptr<Recorder> recording_;  // the record key's
  std::string recording_path_;
  std::string sound_path_;  // the WAV beside it, when Ctrl+F7 started it
  std::set<SDL_Scancode> own_keys_down_;  // taken by the window, not passed on
  uint64_t last_pump_ = 0;
  bool input_waiting_ = false;
  std::unique_ptr<WindowAudio> audio_;
};

// The machine that loaded the module, which writes the window's files.
Host* file_host = nullptr;

}  // namespace

std::unique_ptr<OutputFile> OpenOutputFile(const std::string& path) { return file_host->OpenOutputFile(path); }

}  // namespace pc::display

extern "C" __attribute__((visibility("default"))) pc::display::Backend* vek2_window_backend(
    const pc::display::WindowOptions* options, pc::display::Host* host, uint64_t now_micros) {
  pc::display::file_host = host;
  return new pc::display::Window(*options, *host, now_micros);
}
