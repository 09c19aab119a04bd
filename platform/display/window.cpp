// The window backend: the screen in an SDL2 window, scaled nearest-neighbour
// with each pixel 1.2 times as tall as wide (as a VGA monitor shows mode
// 13h), letterboxed when resized. Time is the real clock.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/display/backend.h"
#include "platform/display/snapshot.h"
#include "platform/display/window_module.h"
#include "platform/display/window_keys.h"
#include "platform/vga.h"

namespace pc::display {
namespace {

constexpr int kAspectHeight = 240;  // 200 rows shown 1.2 times as tall
constexpr uint64_t kLongestSleepMicros = 4000;
constexpr uint64_t kPumpIntervalMicros = 500;
constexpr int kRestMillis = 2;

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
        start_(std::chrono::steady_clock::now() - std::chrono::microseconds(now_micros)) {}
  ~Window() override {
    LeakCheckPause pause;
    Close();
    if (sdl_ready_) SDL_Quit();
  }

  uint64_t Now() const override {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
  }

  void PassTime(uint64_t) override {}

  void WaitUntil(uint64_t t) override {
    uint64_t now = Now();
    if (t <= now) return;
    uint64_t wake = std::min(t, now + kLongestSleepMicros);
    std::this_thread::sleep_until(start_ + std::chrono::microseconds(wake));
  }

  void GraphicsMode(bool on) override {
    if (on) {
      Open();
    } else {
      Close();
    }
  }

  void Present(const uint8_t* pixels, const uint8_t* dac) override {
    if (!window_) return;
    if (!stale_ && std::memcmp(shown_pixels_.data(), pixels, kDisplaySize) == 0 &&
        std::memcmp(shown_dac_.data(), dac, kDacSize) == 0) {
      return;  // nothing changed: the window keeps its picture
    }
    std::memcpy(shown_pixels_.data(), pixels, kDisplaySize);
    std::memcpy(shown_dac_.data(), dac, kDacSize);
    stale_ = false;
    LeakCheckPause pause;
    Draw();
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

  void Rest() override {
    if (window_) {
      LeakCheckPause pause;
      // Wakes early when input comes, and has it taken at the next poll.
      if (SDL_WaitEventTimeout(nullptr, kRestMillis) == 1) input_waiting_ = true;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(kRestMillis));
    }
  }

  bool HasWindow() const override { return window_ != nullptr; }

 private:
  int LogicalHeight() const { return options_.aspect ? kAspectHeight : kScreenHeight; }

  void Open() {
    if (window_) return;
    LeakCheckPause pause;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!sdl_ready_) {
      if (!DisplayAvailable()) Fail("no display: DISPLAY and WAYLAND_DISPLAY are not set");
      // With only an X display, don't let SDL knock on Wayland's door first.
      if (!UserChoseDriver() && std::getenv("WAYLAND_DISPLAY") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail(SDL_GetError());
      sdl_ready_ = true;
      if (!RealVideoDriver()) Fail("no display to show a window on");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("VEK2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth * options_.scale, LogicalHeight() * options_.scale, flags);
    if (!window_) Fail(SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) Fail(SDL_GetError());
    // The logical size letterboxes the picture in any window size and maps
    // the system pointer onto it.
    SDL_RenderSetLogicalSize(renderer_, kScreenWidth, LogicalHeight());
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (!texture_) Fail(SDL_GetError());
    SDL_ShowCursor(SDL_DISABLE);
    stale_ = true;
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
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  void Draw() {
    std::array<uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
      colours[i] = 0xFF000000u | EightBit(shown_dac_[i * 3]) << 16 | EightBit(shown_dac_[i * 3 + 1]) << 8 |
                   EightBit(shown_dac_[i * 3 + 2]);
    }
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &pitch) == 0) {
      for (int y = 0; y < kScreenHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + y * pitch);
        const uint8_t* source = shown_pixels_.data() + y * kScreenWidth;
        for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[source[x]];
      }
      SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect screen{0, 0, kScreenWidth, LogicalHeight()};
    SDL_RenderCopy(renderer_, texture_, nullptr, &screen);
    SDL_RenderPresent(renderer_);
  }

  void ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    stale_ = true;
  }

  void PointerAt(int x, int y) {
    int screen_y = y * kScreenHeight / LogicalHeight();
    host_.MoveTo(x, screen_y);
  }

  // F11 and Alt+Enter are the window's own: the program sees neither their
  // press nor their release.
  bool WindowKey(const SDL_KeyboardEvent& key) {
    SDL_Keycode code = key.keysym.sym;
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    bool own = code == SDLK_F11 || (alt && (code == SDLK_RETURN || code == SDLK_KP_ENTER));
    if (key.type == SDL_KEYUP) return window_keys_down_.erase(key.keysym.scancode) > 0;
    if (!own) return false;
    window_keys_down_.insert(key.keysym.scancode);
    if (!key.repeat) ToggleFullscreen();
    return true;
  }

  bool Key(const SDL_KeyboardEvent& key) {
    if (WindowKey(key)) return false;
    return PassKey(key, host_);
  }

  bool Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        host_.Close();
        return true;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          host_.Close();
          return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          host_.ReleaseKeys();  // keys let go elsewhere would stay held
          window_keys_down_.clear();
          return true;
        }
        stale_ = true;  // exposed, resized, moved: draw again at the next retrace
        return false;
      case SDL_MOUSEMOTION:
        PointerAt(event.motion.x, event.motion.y);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1
                     : event.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (button < 0) return false;
        PointerAt(event.button.x, event.button.y);
        host_.Button(button, event.type == SDL_MOUSEBUTTONDOWN);
        return true;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        return Key(event.key);
      default:
        return false;
    }
  }

  WindowOptions options_;
  Host& host_;
  std::chrono::steady_clock::time_point start_;
  bool sdl_ready_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::array<uint8_t, kDisplaySize> shown_pixels_{};
  std::array<uint8_t, kDacSize> shown_dac_{};
  bool stale_ = true;
  uint64_t last_pump_ = 0;
  bool input_waiting_ = false;
  std::set<SDL_Scancode> window_keys_down_;  // taken by the window, not passed on
};

}  // namespace

}  // namespace pc::display

extern "C" __attribute__((visibility("default"))) pc::display::Backend* vek2_window_backend(
    const pc::display::WindowOptions* options, pc::display::Host* host, uint64_t now_micros) {
  return new pc::display::Window(*options, *host, now_micros);
}
