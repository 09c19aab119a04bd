// The machine as a whole: power on from the environment, run a program, and
// end it from anywhere with a status. Behind these calls stands one object,
// pc::Machine, that owns every device; the devices' own calls (ports,
// interrupts, runtime routines) go to it as well.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bios_keyboard.h"
#include "platform/clock.h"
#include "platform/complain.h"
#include "platform/console.h"
#include "platform/display/backend.h"
#include "platform/dma.h"
#include "platform/display/filter.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/input/script_player.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"
#include "platform/keyboard_controller.h"
#include "platform/game_port.h"
#include "platform/mouse.h"
#include "platform/opl.h"
#include "platform/ports.h"
#include "platform/sound_blaster.h"
#include "platform/sound_mix.h"
#include "platform/speaker.h"
#include "platform/system_timer.h"
#include "platform/vga.h"

namespace pc {

enum class Video { window, headless };

struct MachineConfig {
  Video video = Video::window;
  std::string script_path;   // VEK2_SCRIPT
  std::string script_text;   // a script given directly (tests)
  std::optional<uint32_t> seed;  // VEK2_SEED
  uint32_t heap_size = kDefaultHeapSize;  // VEK2_HEAP
  std::string record_path;   // VEK2_RECORD
  std::string audio_path;    // VEK2_AUDIO
  bool audio_stereo = false;  // VEK2_AUDIO_STEREO: both channels, else their mean
  std::string text_dump_path;  // VEK2_TEXT_DUMP
  int scale = 3;             // VEK2_SCALE
  bool fullscreen = false;   // VEK2_FULLSCREEN
  bool aspect = true;        // VEK2_ASPECT
  WindowFilter filter = WindowFilter::sharp;  // VEK2_FILTER
  bool capture_mouse = false;  // VEK2_MOUSE=capture (else seamless)
  int fail_write = 0;        // VEK2_FAIL_WRITE: the Nth block write fails (0: none)
  int kill_at = 0;           // VEK2_KILL_AT=N:SIGNAL: the writers' Nth step sends
  int kill_signal = 0;       //   the program SIGNAL (INT, TERM, HUP or KILL)
  uint64_t timeout_seconds = 0;  // VEK2_TIMEOUT: machine time before the run fails (0: none)
};

// Thrown by Exit; Run catches it. Code between may not swallow it.
struct ProgramExit {
  int status;
};

// Reads the VEK2_* variables. A bad value or script ends with a message.
MachineConfig ConfigFromEnvironment();

// A fresh machine, every device in its power-on state, under the given
// configuration. A bad input script ends the program with a message.
void PowerOn(const MachineConfig& config);
// Closes the window, finishes the recording and writes the text dump; false
// when one of them could not be written.
bool PowerOff();

// State that the modules above the machine keep beside it (the kit's pages
// and clip rectangle, its font, its keyboard flags) goes back to its start
// at every PowerOn: each module registers the routine that resets its state,
// and PowerOn runs them all, in the order registered, once the new machine
// is made. True, so that a module registers from a static initialiser.
using PowerOnReset = void (*)();
bool RegisterPowerOnReset(PowerOnReset reset);

// True once the window was closed (or the input script ran out at a mouse
// read). TILEDIT leaves as "Quit" does; SHOWCASE ends as a key does.
bool CloseRequested();
// True once no more input will come: the window was closed, or the input
// script has run out (also at a key read), or headless without a script.
bool InputEnded();

// Takes back a close the user asked for (the window's close button, the
// script's close, Ctrl+C in the terminal), for a program that asks before it
// ends; the next close is a new request. False, and the close stands, when
// the input ran out instead: nobody is left to answer.
bool DismissClose();

// The folder that holds the running program (for data shipped beside it).
std::string ProgramDirectory();

// Ends the program with a status from anywhere.
[[noreturn]] void Exit(int status);

// The program's main: powers on from the environment, runs program, catches
// Exit, powers off and returns the status.
int Run(int argc, char** argv, int (*program)(int argc, char** argv));


namespace display {
class Recorder;
}
namespace devices {
class WavWriter;
}

// Frame timing: frame n begins with its vertical retrace at FrameStart(n).
constexpr uint64_t kMicrosPerSecond = 1000000;
constexpr uint64_t kRetraceMicros = 250;  // how long bit 3 of 3DAh stays set
uint64_t FrameOf(uint64_t t);
uint64_t FrameStart(uint64_t frame);

// The emulated PC. It owns its devices, the display backend and the input
// script, keeps the machine clock and the frame timing, and routes the I/O
// ports. Input from the window and from the script arrives here and goes to
// the device it is for.
//
// To add a device: a class of its own in platform/NAME.h and NAME.cpp (taking
// the Machine& when it needs the clock or input), a member below, and, when
// it has ports, one ports.Claim line in the constructor (machine.cpp).
class Machine final : public display::Host, public input::ScriptActions {
 public:
  // Powers on. The script is already parsed (PowerOn reads and checks it).
  Machine(const MachineConfig& config, std::vector<input::Command> script);
  ~Machine() override;
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Closes the window, finishes the recording and writes the text dump;
  // false when one of them could not be written.
  bool PowerOff();
  // A run refused at start writes none of the machine's own files.
  void DropOwnOutputs();

  // Machine time in microseconds since power-on: virtual when headless, the
  // real clock in a window.
  uint64_t Now() const;
  // A little time passes (port reads, input ticks). Only the virtual clock
  // moves; in a window real time passes by itself.
  void PassTime(uint64_t micros);
  // Sleeps (window) or moves the virtual clock (headless) until machine
  // time t, keeping the window alive meanwhile.
  void SleepUntil(uint64_t t);
  // Shows a new frame when a retrace began since the last call and gathers
  // the window's input. Called from every poll.
  void Service();
  // One poll of a program's input loop: a tick of the input script, the
  // window's events, and, when polls keep finding nothing within a frame, a
  // rest until the next retrace or input.
  enum class TickKind { mouse, key };
  void InputTick(TickKind kind);
  // Whether the backend that runs is the headless one (virtual time).
  bool Headless() const;
  // True when no key can arrive any more: the window was closed, or the
  // script has run out and there is no window to type into.
  bool NoMoreKeys() const;
  bool CloseRequested();
  bool InputEnded();
  bool DismissClose();
  // Before the console reads a line: the prompt is shown, and a backend
  // whose user types elsewhere waits for the whole line.
  void AwaitLine();
  // The VGA switched modes: the text screen is cleared, the window opens or
  // closes, the recording pauses.
  void VideoModeChanged();
  // The program's title for its window, and the one last set.
  void SetWindowTitle(const std::string& title);
  const std::string& WindowTitle() const { return title_; }
  // A program wrote to the speaker's ports; it plays hz now (0: silence).
  void SpeakerWritten(double hz);
  // The sound is made up to now (before a sound device changes, or a
  // program reads how far a device has come).
  void SyncSound();
  // Frames first.. of the machine's sound are made: count stereo frames.
  void SoundMade(uint64_t first, const int16_t* frames, size_t count);
  // The Sound Blaster was told to raise its interrupt at once.
  void SoundInterruptDue();
  // Ends the program when no window could be opened.
  void CheckDisplay();

  // Input, from the window (display::Host) and the script (ScriptActions).
  void MoveTo(int x, int y) override;
  void Mickeys(int dx, int dy) override;
  void Button(int button, bool down) override;
  void PadButton(int button, bool down) override;
  void PadAxis(int axis, int value) override;
  void PadTap(int button) override;
  void PointerLeft() override;
  void Key(char key) override;
  void KeyDown(uint16_t key) override;
  void KeyUp(uint16_t key) override;
  void ReleaseKeys() override;
  void LockKeys(bool caps, bool num) override;
  void KeyStroke(char character, uint16_t key, bool shift) override;
  void Close() override;
  void Snap(const std::string& file) override;
  void Raw(const std::string& file) override;
  [[noreturn]] void NoWindow(const std::string& reason) override;
  std::unique_ptr<display::OutputFile> OpenOutputFile(const std::string& path) override;
  void StartSoundCapture(const std::string& path) override;
  bool StopSoundCapture() override;

  const MachineConfig config;
  devices::PortBus ports;
  devices::InterruptTable interrupts;
  devices::Vga vga;
  devices::Mouse mouse;
  devices::GamePort game_port;
  devices::Console console;
  devices::Keyboard keyboard;
  devices::KeyboardController keyboard_controller;
  devices::BiosKeyboard bios_keyboard;
  devices::Speaker speaker;
  devices::SystemTimer system_timer;
  devices::DmaController dma;
  devices::SoundBlaster sound_blaster;
  devices::Opl opl;
  devices::SoundMix sound;
  devices::Heap heap;
  devices::Files files;
  devices::Clock clock;

 private:
  void Retrace(uint64_t micros);

  std::unique_ptr<display::Backend> backend_;
  input::ScriptPlayer player_;
  bool has_script_ = false;
  std::unique_ptr<display::Recorder> recorder_;
  std::unique_ptr<devices::WavWriter> sound_recording_;
  std::unique_ptr<devices::WavWriter> sound_capture_;  // the window's recording key
  uint64_t frame_ = 0;  // the frame whose retrace was last seen
  uint64_t deadline_ = 0;  // machine time at which VEK2_TIMEOUT ends the run (0: never)
  // Input polls that found nothing since the last retrace or input.
  static constexpr int kEmptyPollsBeforeRest = 3;
  int empty_polls_ = 0;
  bool closed_ = false;
  bool input_ended_ = false;  // the close that the end of the script is
  bool powered_ = true;
  bool capture_failed_ = false;
  bool outputs_dropped_ = false;  // a snap or raw of the script could not be written
  std::string title_;
};

// The one machine every call goes to. Before the first PowerOn it is an idle
// headless machine with an empty heap.
Machine& TheMachine();

}  // namespace pc
