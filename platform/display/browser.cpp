// The browser backend: the machine on a web page (WebAssembly). The screen is
// a canvas that the page scales; time is the page's clock; the mouse and the
// keyboard arrive through the page's events. The programs' loops keep their
// shape: every wait and every idle poll yields to the browser (ASYNCIFY), and
// the events that came meanwhile are there when the program looks again.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/browser_keys.h"
#include "platform/display/page_frame.h"
#include "platform/machine.h"
#include "platform/vga.h"

// The page's side (web/machine.js): it draws the frames, switches between the
// canvas and the text console and keeps the line being typed.
EM_JS(void, vek2_page_graphics, (int on), { Module.vek2Page.graphics(on !== 0); });
// A frame changed: the page paints it (vek2_paint_canvas) when it next draws.
EM_JS(void, vek2_page_frame, (), { Module.vek2Page.frame(); });
EM_JS(void, vek2_page_fullscreen, (), { Module.vek2Page.toggleFullscreen(); });
EM_JS(int, vek2_page_line_ready, (), { return Module.vek2Page.lineReady() ? 1 : 0; });
EM_JS(void, vek2_page_reading_line, (int on), { Module.vek2Page.readingLine(on !== 0); });
EM_JS(int, vek2_page_mouse_captured, (), { return Module.vek2Page.mouseCaptured() ? 1 : 0; });
// Whether the user types into one of the page's own fields just now.
EM_JS(int, vek2_page_typing_elsewhere, (), { return Module.vek2Page.typingElsewhere() ? 1 : 0; });
// Where the picture stands in the page's viewport: left, top, width, height.
// The mouse is captured (pointer lock) on a click, or follows the system
// pointer (seamless).
EM_JS(void, vek2_page_capture_on_click, (int on), { Module.vek2Page.captureOnClick(on !== 0); });
EM_JS(void, vek2_page_title, (const char* title), { Module.vek2Page.title(UTF8ToString(title)); });
// The first connected gamepad (the Gamepad API's standard mapping) into
// state: A, B, X, Y and the d-pad's up, down, left, right (1 held), then the
// two sticks' x and y (-32768..32767). 0 when there is none.
EM_JS(int, vek2_page_gamepad, (int* state), {
  const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
  const pad = pads.find((p) => p && p.connected);
  if (!pad) return 0;
  const buttons = [0, 1, 2, 3, 12, 13, 14, 15];
  buttons.forEach((b, i) => { HEAP32[(state >> 2) + i] = pad.buttons[b] && pad.buttons[b].pressed ? 1 : 0; });
  for (let i = 0; i < 4; ++i) {
    HEAP32[(state >> 2) + 8 + i] = Math.max(-32768, Math.min(32767, Math.round((pad.axes[i] || 0) * 32767)));
  }
  return 1;
});
// The machine's sound: count stereo frames at 44.1 kHz, the first of them
// at the page's time seconds.
EM_JS(void, vek2_page_sound, (double seconds, const int16_t* frames, int count),
      { Module.vek2Page.sound(seconds, frames, count); });
EM_JS(void, vek2_page_picture_box, (double* box), {
  const rect = Module.vek2Page.pictureBox();
  HEAPF64.set([rect.left, rect.top, rect.width, rect.height], box >> 3);
});

namespace pc::display {
namespace {

constexpr const char* kCanvas = "#screen";
constexpr double kMicrosPerMilli = 1000.0;
// A program that polls without pause still lets the page draw and deliver
// events this often.
constexpr double kLongestBusyMillis = 15.0;
constexpr int kRestMillis = 2;

// Keys the browser keeps for itself: reloading and its developer tools.
bool BrowserKey(const EmscriptenKeyboardEvent& key) {
  std::string_view code = key.code;
  return code == "F5" || code == "F12" || (key.ctrlKey && (code == "KeyR" || code == "KeyW"));
}

class Browser;
Browser* current = nullptr;  // for the page's reads

class Browser final : public Backend {
 public:
  Browser(const WindowOptions& options, Host& host)
      : host_(host), start_(emscripten_get_now()), last_yield_(start_) {
    vek2_page_capture_on_click(options.capture_mouse ? 1 : 0);
    Listen();
    current = this;
  }
  ~Browser() override {
    Unlisten();
    if (current == this) current = nullptr;
  }

  uint64_t Now() const override {
    return static_cast<uint64_t>((emscripten_get_now() - start_) * kMicrosPerMilli);
  }

  void PassTime(uint64_t) override {}

  void WaitUntil(uint64_t t) override {
    uint64_t now = Now();
    if (t <= now) return;
    Yield(static_cast<int>((t - now + 999) / 1000));
  }

  void GraphicsMode(bool on) override {
    graphics_ = on;
    vek2_page_graphics(on ? 1 : 0);
  }

  void Present(const uint8_t* pixels, const uint8_t* dac) override {
    ++presented_;
    uint64_t frame = FrameOf(Now());
    if (last_frame_ != 0 && frame > last_frame_ + 1) dropped_ += frame - last_frame_ - 1;
    last_frame_ = frame;
    if (!frame_.Take(pixels, dac)) return;  // the page keeps its picture
    ++changed_;
    vek2_page_frame();
  }

  // The page paints: the canvas's pixels for the frame taken last.
  const uint32_t* Paint() {
    const double start = emscripten_get_now();
    const uint32_t* canvas = frame_.Paint();
    ++painted_;
    paint_millis_ += emscripten_get_now() - start;
    return canvas;
  }

  bool PumpEvents() override {
    // A program busy without a wait still gives the page its turn now and then.
    double now = emscripten_get_now();
    if (now - last_yield_ > kLongestBusyMillis) {
      Yield(0);
      now = last_yield_;
    }
    PollPad(now);
    bool happened = input_arrived_;
    input_arrived_ = false;
    return happened;
  }

  // The page's turn until the next retrace; input that comes meanwhile is
  // taken when the program polls again.
  void Rest(uint64_t until) override {
    uint64_t now = Now();
    Yield(until > now ? static_cast<int>((until - now + 999) / 1000) : 0);
  }

  // The canvas is the window: it is there, and takes keys, in graphics mode.
  // In text mode the page's console takes what is typed, as a terminal does.
  bool HasWindow() const override { return graphics_; }

  void SetTitle(const std::string& title) override { vek2_page_title(title.c_str()); }

  // The machine's sound (speaker, card, FM chip) goes to the page in runs
  // of kSoundRun frames, each at its machine time, which is the page's
  // clock from the backend's start; a run of silence is not sent.
  void Sound(uint64_t first, const int16_t* frames, size_t count) override {
    if (run_.empty()) run_first_ = first;
    run_.insert(run_.end(), frames, frames + 2 * count);
    if (run_.size() < 2 * kSoundRun) return;
    if (std::any_of(run_.begin(), run_.end(), [](int16_t s) { return s != 0; })) {
      const double seconds = start_ / 1000.0 + static_cast<double>(run_first_) / kSoundRate;
      vek2_page_sound(seconds, run_.data(), static_cast<int>(run_.size() / 2));
    }
    run_.clear();
  }

  // Text mode: the line the user types in the page's console.
  void AwaitLine() override {
    vek2_page_reading_line(1);
    while (vek2_page_line_ready() == 0) Yield(kRestMillis * 5);
    vek2_page_reading_line(0);
  }

  // The last frame shown (display memory then the DAC) and the frame counts,
  // for the page's automation and its measurements.
  const uint8_t* Shown() const { return frame_.Shown(); }
  uint32_t Presented() const { return presented_; }
  uint32_t Changed() const { return changed_; }
  uint32_t Dropped() const { return static_cast<uint32_t>(dropped_); }
  // How long the program ran between its yields, in all.
  double BusyMillis() const { return busy_millis_; }
  // The frames the page painted, and how long their colours took.
  uint32_t Painted() const { return painted_; }
  double PaintMillis() const { return paint_millis_; }

 private:
  // The page's gamepad to the machine's game pad, what changed since the
  // last look. With a pad there the browser is asked every few milliseconds;
  // without one (asking costs the page several microseconds) once a second,
  // and at once when the browser says a pad came.
  void PollPad(double now) {
    const double every = pad_present_ ? kPadPollMillis : kPadSearchMillis;
    if (!pad_arrived_ && now - pad_polled_ < every) return;
    pad_polled_ = now;
    pad_arrived_ = false;
    std::array<int, kPadState> state{};
    // None: every button up, the sticks at rest.
    pad_present_ = vek2_page_gamepad(state.data()) != 0;
    for (int i = 0; i < kPadState; ++i) {
      if (state[static_cast<size_t>(i)] == pad_[static_cast<size_t>(i)]) continue;
      if (i < kPadButtons) {
        host_.PadButton(i, state[static_cast<size_t>(i)] != 0);
      } else {
        host_.PadAxis(i - kPadButtons, state[static_cast<size_t>(i)]);
      }
      input_arrived_ = true;
    }
    pad_ = state;
  }
  static constexpr int kPadButtons = 8;
  static constexpr int kPadState = kPadButtons + 4;
  static constexpr double kPadPollMillis = 4;
  static constexpr double kPadSearchMillis = 1000;
  std::array<int, kPadState> pad_{};
  double pad_polled_ = -kPadSearchMillis;  // the first poll looks at once
  bool pad_present_ = false;
  bool pad_arrived_ = false;

  void Yield(int millis) {
    busy_millis_ += emscripten_get_now() - last_yield_;
    emscripten_sleep(static_cast<unsigned>(std::max(0, millis)));
    last_yield_ = emscripten_get_now();
  }

  void Listen() {
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &Browser::OnMouse);
    emscripten_set_mousedown_callback(kCanvas, this, false, &Browser::OnMouse);
    emscripten_set_mouseleave_callback(kCanvas, this, false, &Browser::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, false, &Browser::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &Browser::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &Browser::OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &Browser::OnBlur);
    emscripten_set_gamepadconnected_callback(this, false, &Browser::OnPadConnected);
  }

  void Unlisten() {
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, false, nullptr);
    emscripten_set_mouseleave_callback(kCanvas, nullptr, false, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    emscripten_set_gamepadconnected_callback(nullptr, false, nullptr);
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    return static_cast<Browser*>(data)->Mouse(type, *event) ? EM_TRUE : EM_FALSE;
  }

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    return static_cast<Browser*>(data)->Key(type, *event) ? EM_TRUE : EM_FALSE;
  }

  static EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* data) {
    return static_cast<Browser*>(data)->Blur() ? EM_TRUE : EM_FALSE;
  }

  static EM_BOOL OnPadConnected(int, const EmscriptenGamepadEvent*, void* data) {
    static_cast<Browser*>(data)->pad_arrived_ = true;
    return EM_FALSE;
  }

  bool Mouse(int type, const EmscriptenMouseEvent& event) {
    if (!graphics_) return false;
    std::array<double, 4> box{};  // left, top, width, height
    vek2_page_picture_box(box.data());
    if (box[2] <= 0 || box[3] <= 0) return false;
    double to_x = kScreenWidth / box[2];
    double to_y = kScreenHeight / box[3];
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE) {
      // A pointer held at an edge steps back inside, as in the window.
      if (vek2_page_mouse_captured() == 0 && pressed_ == 0) host_.PointerLeft();
      return false;
    }
    if (vek2_page_mouse_captured() != 0) {
      // Captured: relative motion, one mickey per screen pixel.
      motion_x_ += event.movementX * to_x;
      motion_y_ += event.movementY * to_y;
      int dx = static_cast<int>(std::trunc(motion_x_));
      int dy = static_cast<int>(std::trunc(motion_y_));
      motion_x_ -= dx;
      motion_y_ -= dy;
      if (dx != 0 || dy != 0) host_.Mickeys(dx, dy);
    } else {
      // Seamless: the system pointer's place on the canvas is the pointer's.
      int x = static_cast<int>(std::floor((event.clientX - box[0]) * to_x));
      int y = static_cast<int>(std::floor((event.clientY - box[1]) * to_y));
      bool inside = x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight;
      if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && !inside && pressed_ == 0) return false;
      host_.MoveTo(x, y);
    }
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
      // The page numbers the buttons left, middle, right; the driver left, right, middle.
      constexpr int kDriverButton[] = {0, 2, 1};
      if (event.button > 2) return false;
      int button = kDriverButton[event.button];
      bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
      int bit = 1 << button;
      if (!down && (pressed_ & bit) == 0) return false;  // pressed elsewhere on the page
      pressed_ = down ? pressed_ | bit : pressed_ & ~bit;
      host_.Button(button, down);
    }
    input_arrived_ = true;
    return true;
  }

  // Keys go to the keyboard controller by position, in graphics mode; the
  // BIOS's handler types their characters. F11 and Alt+Enter are the page's
  // own (full screen): the program sees neither their press nor their release.
  bool Key(int type, const EmscriptenKeyboardEvent& key) {
    if (BrowserKey(key)) return false;
    std::string_view code = key.code;
    devices::KeyId pc_key = PcKeyOfCode(code);
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (!down && page_keys_down_.erase(std::string(code)) > 0) return true;
    if (!graphics_ || vek2_page_typing_elsewhere() != 0) {
      // The page's console or one of its fields takes it; a key held from
      // graphics mode still goes up.
      if (!down && pc_key != 0 && held_.erase(pc_key) > 0) host_.KeyUp(pc_key);
      return false;
    }
    if (down && (code == "F11" || (key.altKey && (code == "Enter" || code == "NumpadEnter")))) {
      page_keys_down_.insert(std::string(code));
      if (!key.repeat) vek2_page_fullscreen();
      return true;
    }
    if (pc_key == 0) return false;
    if (down) {
      held_.insert(pc_key);
      host_.KeyDown(pc_key);  // again while held: the keyboard's auto-repeat
    } else {
      held_.erase(pc_key);
      host_.KeyUp(pc_key);
    }
    input_arrived_ = true;
    return true;
  }

  // The page lost the focus: keys let go elsewhere would stay held.
  bool Blur() {
    held_.clear();
    page_keys_down_.clear();
    host_.ReleaseKeys();
    input_arrived_ = true;
    return false;
  }

  Host& host_;
  double start_;
  static constexpr size_t kSoundRun = 2048;  // 46 ms
  static constexpr double kSoundRate = 44100.0;
  std::vector<int16_t> run_;
  uint64_t run_first_ = 0;
  double last_yield_;
  bool graphics_ = false;
  bool input_arrived_ = false;
  int pressed_ = 0;
  double motion_x_ = 0;
  double motion_y_ = 0;
  std::set<devices::KeyId> held_;  // went down in graphics mode
  std::set<std::string> page_keys_down_;
  PageFrame frame_;
  uint32_t presented_ = 0;
  uint32_t changed_ = 0;
  uint64_t dropped_ = 0;
  uint64_t last_frame_ = 0;
  double busy_millis_ = 0;
  uint32_t painted_ = 0;
  double paint_millis_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeWindow(const WindowOptions& options, Host& host) {
  return std::make_unique<Browser>(options, host);
}

}  // namespace pc::display

// What the page reads for its automation and measurements.
extern "C" {

EMSCRIPTEN_KEEPALIVE const uint8_t* vek2_shown_screen() {
  return pc::display::current ? pc::display::current->Shown() : nullptr;
}

EMSCRIPTEN_KEEPALIVE uint32_t vek2_frames_presented() {
  return pc::display::current ? pc::display::current->Presented() : 0;
}

EMSCRIPTEN_KEEPALIVE uint32_t vek2_frames_changed() {
  return pc::display::current ? pc::display::current->Changed() : 0;
}

EMSCRIPTEN_KEEPALIVE uint32_t vek2_frames_dropped() {
  return pc::display::current ? pc::display::current->Dropped() : 0;
}

EMSCRIPTEN_KEEPALIVE double vek2_busy_millis() {
  return pc::display::current ? pc::display::current->BusyMillis() : 0;
}

EMSCRIPTEN_KEEPALIVE const uint32_t* vek2_paint_canvas() {
  return pc::display::current ? pc::display::current->Paint() : nullptr;
}

EMSCRIPTEN_KEEPALIVE uint32_t vek2_frames_painted() {
  return pc::display::current ? pc::display::current->Painted() : 0;
}

EMSCRIPTEN_KEEPALIVE double vek2_paint_millis() {
  return pc::display::current ? pc::display::current->PaintMillis() : 0;
}

}  // extern "C"
