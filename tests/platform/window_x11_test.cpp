// The window on a real X server without a window manager (Xvfb, through
// with_xvfb.sh): mouse capture, full screen, and a scale too large for the
// screen. Skipped elsewhere, so as not to open windows on a user's desktop.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/vga.h"
#include "platform/window_title.h"

namespace {

// Drives the machine through its own calls and checks the outcome by asking SDL directly, which
// works because both share one process and its SDL state. A test calls Open first: until then
// window_ is null, and Push, Title and the size queries all use it.
class WindowX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("VEK2_TEST_XVFB")) GTEST_SKIP() << "needs the virtual X server of with_xvfb.sh";
  }
  // gtest calls this after a skipped SetUp too, so PowerOff is also reached without a PowerOn
  // before it.
  void TearDown() override { pc::PowerOff(); }

  void Open(pc::MachineConfig config) {
    config.video = pc::Video::window;
    pc::PowerOn(config);
    pc::SetWindowTitle("MAP1");
    pc::BiosSetVideoMode(pc::kModeGraphics);
    // SDL numbers windows from 1, so this finds the machine's window without a handle from it, as
    // long as it is the first one made since SDL's video started.
    window_ = SDL_GetWindowFromID(1);
    ASSERT_NE(window_, nullptr);
  }
  // Lets the window take its events (and the X server answer) for a while.
  static void Run(int millis) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < end) {
      pc::MouseRegisters regs;
      regs.AX = pc::kMouseMotion;
      pc::MouseInterrupt(regs);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // The type decides what detail means: a window event, a scancode or a mouse button. The event is
  // only queued here; it takes effect during a later Run.
  void Push(Uint32 type, Uint8 detail) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_WINDOWEVENT) {
      event.window.windowID = SDL_GetWindowID(window_);
      event.window.event = detail;
    } else if (type == SDL_KEYDOWN) {
      event.key.windowID = SDL_GetWindowID(window_);
      event.key.keysym.scancode = static_cast<SDL_Scancode>(detail);
      event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    } else {
      event.button.windowID = SDL_GetWindowID(window_);
      event.button.button = detail;
      // The middle of the 960 x 720 window.
      event.button.x = 480;
      event.button.y = 360;
    }
    // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on failure.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  std::string Title() const { return SDL_GetWindowTitle(window_); }

  SDL_Window* window_ = nullptr;
};

TEST_F(WindowX11Test, ACaptureModeClickCapturesTheMouseAndLosingTheFocusReleasesIt) {
  pc::MachineConfig config;
  config.capture_mouse = true;
  Open(config);
  EXPECT_EQ(Title(), "MAP1");
  Push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  Push(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  Run(50);
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
  EXPECT_NE(Title().find("Ctrl+F10"), std::string::npos) << Title();
  pc::MouseRegisters buttons;
  buttons.AX = pc::kMouseButtons;
  pc::MouseInterrupt(buttons);
  EXPECT_EQ(buttons.BX, 0);  // the capturing click is the window's
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  Run(50);
  EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
  EXPECT_EQ(Title(), "MAP1");
}

TEST_F(WindowX11Test, WithoutAWindowManagerF11CoversTheScreenAndGivesTheWindowBack) {
  Open({});
  int x = 0, y = 0, width = 0, height = 0;
  Run(100);
  SDL_GetWindowPosition(window_, &x, &y);
  const int windowed_x = x, windowed_y = y;
  Push(SDL_KEYDOWN, SDL_SCANCODE_F11);
  // Waits at least a second in all, but stops once the width arrives; a timeout shows up in the
  // checks below.
  for (int i = 0; i < 50 && width != 1024; ++i) {
    Run(20);
    SDL_GetWindowSize(window_, &width, &height);
  }
  SDL_GetWindowPosition(window_, &x, &y);
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 768);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // This flag spans two bits, so zero rules out both of SDL's full screen modes: a plain window
  // covers the screen.
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  Push(SDL_KEYDOWN, SDL_SCANCODE_F11);
  for (int i = 0; i < 50 && width != 960; ++i) {
    Run(20);
    SDL_GetWindowSize(window_, &width, &height);
  }
  SDL_GetWindowPosition(window_, &x, &y);
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 720);
  EXPECT_EQ(x, windowed_x);
  EXPECT_EQ(y, windowed_y);
}

TEST_F(WindowX11Test, AScaleLargerThanTheScreenIsFittedToItAndSaidSo) {
  pc::MachineConfig config;
  config.scale = 5;  // 1600 x 1200 on a screen of 1024 x 768
  // Starts before Open, since the message is written while the window is being set up.
  testing::internal::CaptureStderr();
  Open(config);
  std::string said = testing::internal::GetCapturedStderr();
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // One scale step is 320 x 240, so 3 fits the screen, while 4 would need 1280 x 960.
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 720);
  EXPECT_NE(said.find("VEK2_SCALE=5 is larger than the screen"), std::string::npos) << said;
}

}  // namespace
