// The window backend's handling of input, on SDL's screenless dummy driver:
// events are pushed as the window system would deliver them.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/speaker.h"
#include "platform/clock.h"
#include "platform/vga.h"
#include "temp_folder.h"
#include "wav_file.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    pc::MachineConfig config;
    config.video = pc::Video::window;
    pc::PowerOn(config);
    pc::BiosSetVideoMode(pc::kModeGraphics);  // opens the window
    window_ = SDL_GetWindowFromID(1);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    pc::PowerOff();
    ::unsetenv("SDL_VIDEODRIVER");
  }

  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
  // A key at a position goes down (or up); sym and mod as SDL fills them in.
  void Key(SDL_Scancode position, Uint16 mod = KMOD_NONE, bool down = true, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window_);
    event.key.keysym.scancode = position;
    event.key.keysym.sym = SDL_GetKeyFromScancode(position);
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    Push(event);
  }
  void Tap(SDL_Scancode position, Uint16 mod = KMOD_NONE) {
    Key(position, mod);
    Key(position, mod, false);
  }
  void Focus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window_);
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(event);
  }
  static pc::MouseRegisters Mouse(uint16_t function) {
    pc::MouseRegisters regs;
    regs.AX = function;
    pc::MouseInterrupt(regs);
    return regs;
  }
  static std::string TypedKeys() {
    std::string keys;
    for (int i = 0; i < 100 && keys.size() < 16; ++i) {
      while (pc::console::KeyPressed()) keys += pc::console::ReadKey();
    }
    return keys;
  }

  void WindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window_);
    event.window.event = static_cast<Uint8>(what);
    Push(event);
  }
  void MoveHostPointer(int x, int y) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window_);
    motion.motion.x = x;
    motion.motion.y = y;
    Push(motion);
  }
  // Where the driver's pointer is once the window's events are taken.
  static std::pair<int, int> PointerAfterEvents() {
    for (int i = 0; i < 20; ++i) Mouse(pc::kMouseMotion);
    pc::MouseRegisters at = Mouse(pc::kMouseButtons);
    return {at.CX, at.DX};
  }

  SDL_Window* window_ = nullptr;
};

TEST_F(WindowTest, OpensAtThreeTimesWithTheAspectCorrected) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 720);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  pc::BiosSetVideoMode(pc::kModeText);  // the window exists while graphics mode is on
  EXPECT_EQ(SDL_GetWindowFromID(SDL_GetWindowID(window_)), nullptr);
}

TEST_F(WindowTest, KeysTypedIntoTheWindowReachTheKeyboard) {
  Tap(SDL_SCANCODE_A);
  Tap(SDL_SCANCODE_RETURN);
  Tap(SDL_SCANCODE_ESCAPE);
  Tap(SDL_SCANCODE_UP);          // no character: 0, then the scan code
  Tap(SDL_SCANCODE_F11);         // full screen, not a key
  Key(SDL_SCANCODE_LALT);
  Tap(SDL_SCANCODE_RETURN, KMOD_LALT);  // full screen again
  Key(SDL_SCANCODE_LALT, KMOD_NONE, false);
  Tap(SDL_SCANCODE_LANG1);       // not on this keyboard
  Key(SDL_SCANCODE_LSHIFT);
  Tap(SDL_SCANCODE_Z, KMOD_LSHIFT);
  Key(SDL_SCANCODE_LCTRL);
  Tap(SDL_SCANCODE_Z, KMOD_LSHIFT | KMOD_LCTRL);
  EXPECT_EQ(TypedKeys(), std::string("a\r\x1b") + '\0' + "\x48Z\x1a");
}

// A hooked keyboard interrupt that keeps the codes it sees.
std::string scan_codes;
void KeepCode() { scan_codes += static_cast<char>(pc::InPortB(pc::kKeyboardData)); }

TEST_F(WindowTest, KeysArriveAsScanCodesByPositionAndGoUpWhenTheFocusIsLost) {
  scan_codes.clear();
  pc::SetIntVec(pc::kKeyboardInterrupt, KeepCode);
  Key(SDL_SCANCODE_LEFT);
  Key(SDL_SCANCODE_LEFT, KMOD_NONE, true, 1);  // auto-repeat
  Key(SDL_SCANCODE_KP_4);
  Tap(SDL_SCANCODE_F11);  // the window's: neither press nor release
  Key(SDL_SCANCODE_RCTRL);
  Focus(false);
  for (int i = 0; i < 100 && scan_codes.size() < 12; ++i) pc::console::KeyPressed();
  EXPECT_EQ(scan_codes, "\xe0\x4b\xe0\x4b\x4b\xe0\x1d"  // the presses, then the releases:
                        "\xcb\xe0\x9d\xe0\xcb");        // keypad 4, right Ctrl, the grey arrow
  Key(SDL_SCANCODE_LEFT, KMOD_NONE, false);  // the release that came after: already up
  for (int i = 0; i < 10; ++i) pc::console::KeyPressed();
  EXPECT_EQ(scan_codes.size(), 12u);
}

TEST_F(WindowTest, TheLockKeysAreTakenFromTheKeyboardWhenTheWindowGetsTheFocus) {
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_CAPS | KMOD_NUM));
  Focus(true);
  Tap(SDL_SCANCODE_A);
  Tap(SDL_SCANCODE_KP_8);
  EXPECT_EQ(TypedKeys(), "A8");
  EXPECT_EQ(pc::BiosShiftFlags() & (pc::kCapsLockOn | pc::kNumLockOn), pc::kCapsLockOn | pc::kNumLockOn);
  SDL_SetModState(KMOD_NONE);
  Focus(true);
  Tap(SDL_SCANCODE_A);
  EXPECT_EQ(TypedKeys(), "a");
}

// Tones on and off, as a game makes its sounds.
void Beeps(int count) {
  for (int i = 0; i < count; ++i) {
    pc::OutPortB(pc::kTimerCommand, pc::kChannel2SquareWave);
    pc::OutPortB(pc::kTimerChannel2, 0xA9);
    pc::OutPortB(pc::kTimerChannel2, 0x04);
    pc::OutPortB(pc::kSystemControl, pc::kSpeakerGate | pc::kSpeakerData);
    pc::Delay(5);
    pc::OutPortB(pc::kSystemControl, 0);
  }
}

TEST_F(WindowTest, TheSpeakerSaysOnceThatThereIsNoAudioDeviceAndTheProgramGoesOn) {
  const struct {
    const char* driver;
    size_t messages;
  } cases[] = {{"no-such-driver", 1}, {"dummy", 0}};
  for (const auto& c : cases) {
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    pc::PowerOn(pc::MachineConfig{});
    pc::BiosSetVideoMode(pc::kModeGraphics);
    testing::internal::CaptureStderr();
    Beeps(3);
    pc::PowerOff();
    std::string errors = testing::internal::GetCapturedStderr();
    ::unsetenv("SDL_AUDIODRIVER");
    size_t messages = 0;
    for (size_t at = errors.find("no audio device"); at != std::string::npos; at = errors.find("no audio device", at + 1)) {
      ++messages;
    }
    EXPECT_EQ(messages, c.messages) << c.driver << ": " << errors;
  }
}

TEST_F(WindowTest, TheSystemPointerMovesTheDriverOneMickeyPerScreenPixel) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(window_);
  motion.motion.x = 480;  // the middle of a 960 x 720 window
  motion.motion.y = 360;
  Push(motion);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = motion.motion.windowID;
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.x = 480;
  press.button.y = 360;
  Push(press);
  pc::MouseRegisters motion_counts{};
  for (int i = 0; i < 100 && motion_counts.CX == 0; ++i) motion_counts = Mouse(pc::kMouseMotion);
  EXPECT_EQ(static_cast<int16_t>(motion_counts.CX), 160);
  EXPECT_EQ(static_cast<int16_t>(motion_counts.DX), 100);
  pc::MouseRegisters buttons = Mouse(pc::kMouseButtons);
  EXPECT_EQ(buttons.BX, 0b010);
  EXPECT_EQ(buttons.CX, 160);
  EXPECT_EQ(buttons.DX, 100);
}

TEST_F(WindowTest, AResizedWindowLetterboxesThePictureAndThePointerFollowsIt) {
  // 1000 x 600 holds the 4:3 picture 2.5 times: 800 x 600, 100 pixels of
  // border left and right.
  SDL_SetWindowSize(window_, 1000, 600);
  struct Case {
    int window_x, window_y;
    int screen_x, screen_y;
  };
  const Case cases[] = {
      {500, 300, 160, 100},  // the middle
      {100, 0, 0, 0},        // the picture's top-left corner
      {20, 599, 0, 199},     // in the border: held at the picture's edge
      {899, 598, 319, 199},
  };
  int x = 0, y = 0;
  for (const Case& c : cases) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window_);
    motion.motion.x = c.window_x;
    motion.motion.y = c.window_y;
    Push(motion);
    for (int i = 0; i < 20; ++i) {
      pc::MouseRegisters counts = Mouse(pc::kMouseMotion);
      x += static_cast<int16_t>(counts.CX);
      y += static_cast<int16_t>(counts.DX);
    }
    EXPECT_EQ(x, c.screen_x) << c.window_x << ", " << c.window_y;
    EXPECT_EQ(y, c.screen_y) << c.window_x << ", " << c.window_y;
  }
}

TEST_F(WindowTest, ClosingTheWindowIsReported) {
  EXPECT_FALSE(pc::CloseRequested());
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = SDL_GetWindowID(window_);
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  bool closed = false;
  for (int i = 0; i < 100 && !closed; ++i) {
    Mouse(pc::kMouseMotion);
    closed = pc::CloseRequested();
  }
  EXPECT_TRUE(closed);
}

TEST_F(WindowTest, LeavingTheWindowStepsAPointerHeldAtTheEdgeBackInside) {
  // At an edge a program may scroll (TILEDIT does); once the host pointer
  // has left for elsewhere it must not go on doing so.
  MoveHostPointer(0, 0);
  EXPECT_EQ(PointerAfterEvents(), std::make_pair(0, 0));
  WindowEvent(SDL_WINDOWEVENT_LEAVE);
  EXPECT_EQ(PointerAfterEvents(), std::make_pair(1, 1));
  MoveHostPointer(959, 400);  // inside again: the edge is there to reach
  EXPECT_EQ(PointerAfterEvents().first, 319);
  WindowEvent(SDL_WINDOWEVENT_LEAVE);
  EXPECT_EQ(PointerAfterEvents().first, 318);
  MoveHostPointer(480, 360);  // away from the edges, leaving moves nothing
  std::pair<int, int> middle = PointerAfterEvents();
  WindowEvent(SDL_WINDOWEVENT_LEAVE);
  EXPECT_EQ(PointerAfterEvents(), middle);
}

TEST_F(WindowTest, TheScreenshotAndRecordKeysWriteFilesAndNeverReachTheProgram) {
  vek2_test::TempFolder folder;
  std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  pc::DisplayMemory()[0] = 4;
  pc::WaitForRetraceStart();  // shown
  testing::internal::CaptureStderr();
  Tap(SDL_SCANCODE_F5, KMOD_LCTRL);
  Tap(SDL_SCANCODE_F6, KMOD_LCTRL);  // the recording starts
  for (int i = 0; i < 3; ++i) pc::WaitForRetraceStart();
  pc::DisplayMemory()[1] = 5;
  for (int i = 0; i < 3; ++i) pc::WaitForRetraceStart();
  Tap(SDL_SCANCODE_F6, KMOD_LCTRL);  // and stops
  EXPECT_EQ(TypedKeys(), "");
  std::string said = testing::internal::GetCapturedStderr();
  std::filesystem::current_path(back);

  std::string screen, shown, recording;  // the files by their endings
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    std::string name = entry.path().filename().string();
    ++files;
    bool png = name.size() > 4 && name.substr(name.size() - 4) == ".png";
    bool as_shown = name.size() > 10 && name.substr(name.size() - 10) == "-shown.png";
    (as_shown ? shown : png ? screen : recording) = name;
  }
  ASSERT_EQ(files, 3) << said;
  ASSERT_FALSE(screen.empty());
  ASSERT_FALSE(shown.empty());
  ASSERT_EQ(recording.substr(recording.size() - 4), ".gif");
  // vek2-YYYYMMDD-HHMMSS, the same for the two pictures.
  EXPECT_EQ(screen.size(), std::string("vek2-20261230-081500.png").size());
  EXPECT_EQ(shown.substr(0, shown.size() - 10), screen.substr(0, screen.size() - 4));
  const std::vector<std::string> names = {screen, shown, recording};
  for (const std::string& name : names) EXPECT_NE(said.find(name), std::string::npos) << said;
  // The PNG's header: 320 x 200, 8-bit indexed; the picture as shown: the
  // window's 960 x 720, in colour.
  auto header = [&](const std::string& name) {
    std::vector<uint8_t> bytes = vek2_test::ReadBytes(folder.path() / name);
    bytes.resize(26);
    auto word = [&](size_t at) { return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; };
    return std::vector<int>{word(16), word(20), bytes[24], bytes[25]};
  };
  EXPECT_EQ(header(screen), (std::vector<int>{320, 200, 8, 3}));
  EXPECT_EQ(header(shown), (std::vector<int>{960, 720, 8, 2}));
  EXPECT_GT(std::filesystem::file_size(folder.path() / recording), 0u);
}

// The window's notes stand in the letterbox, where they are seen in full
// screen too, never over the picture.
TEST_F(WindowTest, ANoteStandsInTheLetterboxBesideThePicture) {
  // 1400 x 600: the picture 800 x 600, 300 pixels of letterbox each side.
  SDL_SetWindowSize(window_, 1400, 600);
  WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  for (int x = 0; x < 320 * 200; ++x) pc::DisplayMemory()[x] = static_cast<uint8_t>(x % 7 + 1);
  for (int i = 0; i < 3; ++i) pc::WaitForRetraceStart();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->w, 1400);
  ASSERT_EQ(surface->format->BytesPerPixel, 4);
  auto pixel = [&](int x, int y) {
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFFu;
  };
  auto lit = [&](int left, int right) {
    int count = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = left; x < right; ++x) count += pixel(x, y) != 0;
    }
    return count;
  };
  std::vector<uint32_t> picture;
  for (int y = 0; y < 600; ++y) {
    for (int x = 300; x < 1100; ++x) picture.push_back(pixel(x, y));
  }
  ASSERT_EQ(lit(0, 300), 0);

  vek2_test::TempFolder folder;
  std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  testing::internal::CaptureStderr();
  Tap(SDL_SCANCODE_F5, KMOD_LCTRL);
  for (int i = 0; i < 3; ++i) pc::WaitForRetraceStart();
  testing::internal::GetCapturedStderr();
  std::filesystem::current_path(back);

  surface = SDL_GetWindowSurface(window_);
  EXPECT_GT(lit(0, 300), 100) << "the note in the left letterbox";
  EXPECT_EQ(lit(1100, 1400), 0);
  std::vector<uint32_t> after;
  for (int y = 0; y < 600; ++y) {
    for (int x = 300; x < 1100; ++x) after.push_back(pixel(x, y));
  }
  EXPECT_TRUE(after == picture) << "the picture is as it was";
}

// Ctrl+F7: the recording and, beside it under the same name, the sound
// played meanwhile; either record key stops both.
TEST_F(WindowTest, TheRecordWithSoundKeyWritesTheSoundBesideTheRecording) {
  vek2_test::TempFolder folder;
  std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  pc::WaitForRetraceStart();
  testing::internal::CaptureStderr();
  Tap(SDL_SCANCODE_F7, KMOD_LCTRL);  // starts
  pc::Delay(10);                     // the key is taken
  pc::OutPortB(pc::kTimerCommand, pc::kChannel2SquareWave);
  pc::OutPortB(pc::kTimerChannel2, 2711 & 0xFF);  // 440 Hz
  pc::OutPortB(pc::kTimerChannel2, 2711 >> 8);
  pc::OutPortB(pc::kSystemControl, 3);
  pc::Delay(200);
  pc::OutPortB(pc::kSystemControl, 0);
  Tap(SDL_SCANCODE_F6, KMOD_LCTRL);  // stops both
  pc::Delay(500);                    // no longer recorded
  std::string said = testing::internal::GetCapturedStderr();
  std::filesystem::current_path(back);

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 2u) << said;
  EXPECT_EQ(names[0].substr(names[0].size() - 4), ".gif");
  EXPECT_EQ(names[1], names[0].substr(0, names[0].size() - 4) + ".wav");
  EXPECT_NE(said.find("recorded " + names[0] + "; recorded " + names[1]), std::string::npos) << said;
  vek2_test::Wav wav = vek2_test::ReadWav(folder.path() / names[1]);
  ASSERT_GT(wav.rate, 0) << said;
  // The 200 ms of the tone and a little more (the audio device may take
  // its time to open), not the 500 ms after.
  const double seconds = static_cast<double>(wav.samples.size()) / wav.channels / wav.rate;
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 0.6);
  EXPECT_TRUE(std::any_of(wav.samples.begin(), wav.samples.end(), [](int16_t s) { return s != 0; }));
}

// How often the window put a frame on the screen, as it says when it
// closes for measuring.
int PresentsUntilPowerOff() {
  ::setenv("VEK2_WINDOW_STATS", "1", 1);
  testing::internal::CaptureStderr();
  pc::PowerOff();
  std::string said = testing::internal::GetCapturedStderr();
  ::unsetenv("VEK2_WINDOW_STATS");
  size_t at = said.find("presents ");
  return at == std::string::npos ? -1 : std::atoi(said.c_str() + at + 9);
}

TEST_F(WindowTest, AFrameIsPresentedOnlyWhenTheScreenOrItsColoursChanged) {
  for (int i = 0; i < 5; ++i) pc::WaitForRetraceStart();  // the first frame, then nothing new
  pc::DisplayMemory()[100] = 9;
  for (int i = 0; i < 5; ++i) pc::WaitForRetraceStart();  // one pixel
  pc::OutPortB(pc::kDacWriteIndex, 200);
  for (int v : {1, 2, 3}) pc::OutPortB(pc::kDacData, static_cast<uint8_t>(v));
  for (int i = 0; i < 5; ++i) pc::WaitForRetraceStart();  // one colour
  EXPECT_EQ(PresentsUntilPowerOff(), 3);
}

}  // namespace
