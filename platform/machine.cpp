// The machine as a whole: power on every device, keep the clock and the
// frame timing, feed input from the backend and the script, route the
// ports, and power off.
#include "platform/machine.h"

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>
#endif

#include <cstdio>
#include <exception>

#include "platform/console.h"
#include "platform/display/recorder.h"
#include "platform/ending.h"
#include "platform/display/snapshot.h"
#include "platform/files/temporaries.h"
#include "platform/wav_writer.h"
#include "platform/scan_codes.h"
#include "platform/display_check.h"
#include "platform/signals.h"
#include "platform/window_title.h"

namespace pc {
namespace {

// Each poll of a headless program takes this much virtual time.
constexpr uint64_t kTickMicros = 1000;

std::unique_ptr<Machine> the_machine;

// Made on first use: modules register from their static initialisers.
std::vector<PowerOnReset>& PowerOnResets() {
  static std::vector<PowerOnReset> resets;
  return resets;
}

// What stands in before the first power-on: nothing attached, no heap.
MachineConfig IdleConfig() {
  MachineConfig config;
  config.video = Video::headless;
  config.heap_size = 0;
  return config;
}

std::string ReadScript(const MachineConfig& config) {
  if (config.script_path.empty()) return config.script_text;
  std::FILE* file = std::fopen(config.script_path.c_str(), "rb");
  if (!file) {
    MachineFailure("cannot read the input script " + config.script_path + " (VEK2_SCRIPT)");
  }
  std::string text;
  char chunk[4096];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
  std::fclose(file);
  return text;
}

// The files the machine itself reads and writes, each checked at start as
// it will be written at the end: no two of them one file, none over a file
// of another kind, and each one writable.
void CheckOwnFiles(Machine& machine, const std::vector<input::Command>& script) {
  const MachineConfig& config = machine.config;
  struct Own {
    std::string path;
    FileKind kind;
    std::string role;    // in a message about two files
    std::string what;    // in a message about this one
    std::string origin;  // where the name came from
  };
  std::vector<Own> outputs;
  if (!config.record_path.empty()) {
    outputs.push_back({config.record_path, FileKind::gif, "recording", "the recording", " (VEK2_RECORD)"});
  }
  if (!config.audio_path.empty()) {
    outputs.push_back({config.audio_path, FileKind::wav, "sound", "the sound", " (VEK2_AUDIO)"});
  }
  if (!config.text_dump_path.empty()) {
    for (const std::string& path : {config.text_dump_path, config.text_dump_path + ".attr"}) {
      outputs.push_back({path, FileKind::text, "text dump", "the text dump", " (VEK2_TEXT_DUMP)"});
    }
  }
  for (const input::Command& command : script) {
    const std::string line = " (input script line " + std::to_string(command.line) + ")";
    if (command.op == input::Op::snap) {
      outputs.push_back({command.file, FileKind::png, "snapshot", "the snapshot", line});
    }
    if (command.op == input::Op::raw) {
      outputs.push_back({command.file, FileKind::raw_screen, "screen dump", "the screen dump", line});
    }
  }
  OutputCheck& check = machine.files.MachineFiles();
  if (!config.script_path.empty()) check.Input(config.script_path, "input script");
  for (const Own& own : outputs) check.Output(own.path, own.kind, own.role);
  if (const std::string problem = check.Problem(); !problem.empty()) {
    machine.DropOwnOutputs();
    MachineFailure(problem);
  }
  for (const Own& own : outputs) {
    if (CanReplace(own.path, NamingOf(own.kind))) continue;
    const std::string why = FileFailureReason();
    machine.DropOwnOutputs();
    MachineFailure("cannot write " + own.what + " " + own.path + own.origin, why);
  }
}

std::vector<input::Command> LoadScript(const MachineConfig& config) {
  input::ScriptParse parse = input::ParseScript(ReadScript(config));
  if (parse.bad_line != 0) {
    MachineFailure("input script line " + std::to_string(parse.bad_line), parse.problem);
  }
  return std::move(parse.commands);
}

}  // namespace

Machine& TheMachine() {
  if (!the_machine) the_machine = std::make_unique<Machine>(IdleConfig(), std::vector<input::Command>{});
  return *the_machine;
}

void PowerOn(const MachineConfig& config) {
  PowerOff();
  std::vector<input::Command> script = LoadScript(config);
  the_machine.reset();  // the old machine lets go of the display first
  const std::vector<input::Command> commands = script;
  the_machine = std::make_unique<Machine>(config, std::move(script));
  for (PowerOnReset reset : PowerOnResets()) reset();
  CheckOwnFiles(*the_machine, commands);
}

bool RegisterPowerOnReset(PowerOnReset reset) {
  PowerOnResets().push_back(reset);
  return true;
}

bool PowerOff() {
  return !the_machine || the_machine->PowerOff();
}

bool CloseRequested() { return TheMachine().CloseRequested(); }

bool InputEnded() { return TheMachine().InputEnded(); }
bool DismissClose() { return TheMachine().DismissClose(); }

void CheckDisplay() { TheMachine().CheckDisplay(); }

void SetWindowTitle(std::string_view title) { TheMachine().SetWindowTitle(std::string(title)); }

std::string WindowTitle() { return TheMachine().WindowTitle(); }

std::string ProgramDirectory() {
  char path[4096];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string program(path, static_cast<size_t>(length));
  size_t slash = program.rfind('/');
  return slash == 0 ? "/" : program.substr(0, slash);
}

void Exit(int status) {
  TheMachine().console.Flush();
  throw ProgramExit{status};
}

void EndProgram(int status, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) console::WriteLn(line);
  Exit(status);
}

void MachineFailure(const std::string& what, const std::string& why) {
  Complain(what, why);
  Exit(kStatusFailed);
}

int Run(int argc, char** argv, int (*program)(int argc, char** argv)) {
#ifdef __EMSCRIPTEN__
  // A program starts as a shell would start it, with the usual umask: the
  // C library here starts at 0777, which leaves every new file unreadable.
  ::umask(022);
#endif
  int status = 0;
  try {
    PowerOn(ConfigFromEnvironment());
    status = program(argc, argv);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  } catch (const std::exception& error) {
    Complain(error.what());
    status = kStatusFailed;
  }
  // A dump or recording that could not be written fails the run.
  if (!PowerOff() && status == kStatusDone) status = kStatusFailed;
#ifdef __EMSCRIPTEN__
  // The web build catches exceptions in this function alone (CMakeLists.txt
  // names it): the frames an exit left ran no destructors, so what their
  // writers had begun is thrown away here.
  files::RemoveUnfinished();
  // On a web page a program that yielded to the browser on its way
  // (ASYNCIFY) returns from main to nobody: the page gets the status here,
  // from a fresh turn of its event loop. (A tool built for node has no
  // ASYNCIFY, and ends as a native program does.)
  if (emscripten_has_asyncify() != 0) emscripten_sleep(0);
  emscripten_force_exit(status);
#endif
  return status;
}

uint64_t FrameOf(uint64_t t) { return t * kRefreshRate / kMicrosPerSecond; }

uint64_t FrameStart(uint64_t frame) {
  return (frame * kMicrosPerSecond + kRefreshRate - 1) / kRefreshRate;
}

Machine::Machine(const MachineConfig& given, std::vector<input::Command> script)
    : config(given),
      vga(*this),
      mouse(*this),
      game_port(*this),
      console(::isatty(STDOUT_FILENO) != 0),
      keyboard(*this),
      keyboard_controller(*this),
      bios_keyboard(keyboard),
      speaker(*this),
      system_timer(*this),
      dma(*this),
      sound_blaster(*this),
      opl(*this),
      sound(*this),
      heap(given.heap_size),
      files({given.fail_write, given.kill_at, given.kill_signal}),
      clock(*this, given.seed),
      backend_(given.video == Video::headless
                   ? display::MakeHeadless()
                   : display::MakeWindow({given.scale, given.fullscreen, given.aspect, given.filter,
                                                        given.capture_mouse},
                                                       *this)),
      player_(std::move(script)),
      has_script_(!given.script_path.empty() || !given.script_text.empty()) {
  // Each device with ports claims them here.
  ports.Claim(kDacReadIndex, kDacData, vga);
  ports.Claim(kInputStatus1, kInputStatus1, vga);
  ports.Claim(kKeyboardData, kKeyboardData, keyboard_controller);
  ports.Claim(kTimerChannel2, kTimerCommand, speaker);
  ports.Claim(kSystemControl, kSystemControl, speaker);
  ports.Claim(kGamePort, kGamePort, game_port);
  ports.Claim(kTimerChannel0, kTimerChannel0, system_timer);
  ports.Claim(kDmaFirstPort, kDmaLastPort, dma);
  ports.Claim(kDma16FirstPort, kDma16LastPort, dma);
  ports.Claim(kDmaPageFirstPort, kDmaPageLastPort, dma);
  ports.Claim(kSoundBlasterBase, kSoundBlasterLast, sound_blaster);
  ports.Claim(kOplIndex, kOplData2, opl);
  // The machine's own interrupt handlers.
  interrupts.Set(kKeyboardInterrupt, devices::BiosKeyboardInterrupt);
  if (!config.record_path.empty()) recorder_ = std::make_unique<display::Recorder>(config.record_path);
  deadline_ = config.timeout_seconds * kMicrosPerSecond;
  if (!config.audio_path.empty()) {
    sound_recording_ = std::make_unique<devices::WavWriter>(config.audio_path, config.audio_stereo);
  }
}

Machine::~Machine() = default;

bool Machine::PowerOff() {
  if (!powered_) return true;
  powered_ = false;
  bool written = true;
  if (recorder_ && !recorder_->Finish(Now())) {
    Complain("the recording " + config.record_path + " is incomplete (VEK2_RECORD)");
    written = false;
  }
  recorder_.reset();
  SyncSound();
  if (sound_recording_ && !sound_recording_->Finish()) {
    Complain("cannot write the sound " + config.audio_path + " (VEK2_AUDIO)", FileFailureReason());
    written = false;
  }
  sound_recording_.reset();
  if (!config.text_dump_path.empty() && !outputs_dropped_ && !console.WriteTextDump(config.text_dump_path)) {
    Complain("cannot write the text dump " + config.text_dump_path + " (VEK2_TEXT_DUMP)",
             FileFailureReason());
    written = false;
  }
  backend_.reset();  // closes the window, which ends its recording
  sound_capture_.reset();
  SignalsCloseWindow(false);
  console.RestoreTerminal();
  return written && !capture_failed_;
}

void Machine::DropOwnOutputs() {
  recorder_.reset();
  sound_recording_.reset();  // a sound never finished leaves no file
  outputs_dropped_ = true;
}

uint64_t Machine::Now() const { return backend_ ? backend_->Now() : 0; }

void Machine::PassTime(uint64_t micros) {
  if (backend_) backend_->PassTime(micros);
}

void Machine::SleepUntil(uint64_t t) {
  if (!backend_) return;
  while (backend_->Now() < t) {
    backend_->WaitUntil(t);
    Service();
  }
  Service();
}

void Machine::Retrace(uint64_t micros) {
  if (!vga.GraphicsOn()) return;
  if (recorder_) recorder_->Shown(vga.Memory(), vga.Dac(), micros);
  backend_->Present(vga.Memory(), vga.Dac());
}

void Machine::Service() {
  if (!backend_) return;
  // A test of a program that never ends by itself still ends: once, with
  // the run failed.
  if (deadline_ != 0 && powered_ && backend_->Now() >= deadline_) {
    deadline_ = 0;
    MachineFailure("VEK2_TIMEOUT", std::to_string(config.timeout_seconds) + " seconds of machine time have passed");
  }
  SyncSound();
  backend_->PumpEvents();
  if (TakeCloseSignal()) closed_ = true;
  uint64_t frame = FrameOf(backend_->Now());
  if (frame != frame_) {
    frame_ = frame;
    empty_polls_ = 0;
    Retrace(FrameStart(frame));
  }
}

void Machine::InputTick(TickKind kind) {
  if (!backend_) return;
  input::TickResult result = player_.Tick(*this);
  bool happened = result == input::TickResult::stepped;
  // Without a script a window user may still be at work; with one, or
  // headless, the end of input is a closed window at the next mouse read.
  if (result == input::TickResult::ended && kind == TickKind::mouse && (has_script_ || Headless())) {
    closed_ = true;
    input_ended_ = true;
  }
  if (backend_->PumpEvents()) happened = true;
  Service();
  if (Headless()) {
    PassTime(kTickMicros);
  } else if (happened) {
    empty_polls_ = 0;
  } else if (++empty_polls_ >= kEmptyPollsBeforeRest) {
    // Polled again and again within one frame and nothing came: the
    // program is idle, and waits for the next retrace or the next input.
    // A game's one poll a frame before its retrace wait never rests here.
    backend_->Rest(FrameStart(frame_ + 1));
  }
}

bool Machine::Headless() const { return !backend_ || backend_->Headless(); }

bool Machine::NoMoreKeys() const {
  if (closed_ || !backend_) return true;
  bool script_done = !has_script_ || player_.AtEnd();
  return script_done && !backend_->HasWindow();
}

bool Machine::InputEnded() {
  Service();
  if (closed_ || !backend_) return true;
  return has_script_ ? player_.AtEnd() : Headless();
}

bool Machine::CloseRequested() {
  Service();
  return closed_;
}

bool Machine::DismissClose() {
  if (input_ended_) return false;
  closed_ = false;
  return true;
}

void Machine::AwaitLine() {
  console.Flush();
  if (backend_) backend_->AwaitLine();
}

void Machine::VideoModeChanged() {
  console.ClearModel();
  if (!backend_) return;
  bool on = vga.GraphicsOn();
  if (!on && recorder_) recorder_->Blank(Now());
  backend_->GraphicsMode(on);
  // Ctrl+C or a termination request closes an open window as the user would.
  SignalsCloseWindow(backend_->HasWindow());
}

void Machine::SpeakerWritten(double hz) {
  SyncSound();
  sound.Tone(hz);
  if (backend_) backend_->Tone(Now(), hz);
}

void Machine::SyncSound() { sound.MakeUntil(Now()); }

void Machine::SoundMade(uint64_t first, const int16_t* frames, size_t count) {
  if (sound_recording_) sound_recording_->Frames(frames, count);
  if (sound_capture_) sound_capture_->Frames(frames, count);
  if (backend_) backend_->Sound(first, frames, count);
}

void Machine::StartSoundCapture(const std::string& path) {
  SyncSound();  // the capture holds the sound from now on
  sound_capture_ = std::make_unique<devices::WavWriter>(path, config.audio_stereo);
}

bool Machine::StopSoundCapture() {
  if (!sound_capture_) return false;
  SyncSound();
  bool written = sound_capture_->Finish();
  sound_capture_.reset();
  return written;
}

void Machine::SoundInterruptDue() {
  if (sound_blaster.TakeInterrupt()) interrupts.Raise(kSoundBlasterInterrupt);
}

void Machine::MoveTo(int x, int y) { mouse.MoveTo(x, y); }
void Machine::Mickeys(int dx, int dy) { mouse.Mickeys(dx, dy); }
void Machine::Button(int button, bool down) { mouse.Button(button, down); }

void Machine::PadButton(int button, bool down) { game_port.Button(static_cast<pc::PadButton>(button), down); }

void Machine::PadAxis(int axis, int value) { game_port.Axis(axis, value); }

void Machine::PadTap(int button) { game_port.Tap(static_cast<pc::PadButton>(button)); }
void Machine::PointerLeft() { mouse.StepInside(); }
void Machine::CheckDisplay() {
  if (backend_) backend_->CheckDisplay();
}
void Machine::SetWindowTitle(const std::string& title) {
  title_ = title;
  if (backend_) backend_->SetTitle(title);
}
void Machine::Key(char key) { keyboard.Push(key); }
void Machine::KeyDown(uint16_t key) { keyboard_controller.KeyDown(key); }
void Machine::KeyUp(uint16_t key) { keyboard_controller.KeyUp(key); }
void Machine::ReleaseKeys() { keyboard_controller.ReleaseAll(); }
void Machine::LockKeys(bool caps, bool num) { bios_keyboard.SetLocks(caps, num); }

// A key press and release. A capital letter or a shifted sign comes with a
// press of Shift around it, unless the script holds a Shift already; a
// character that no key types goes straight into the key buffer.
void Machine::KeyStroke(char character, uint16_t key, bool shift) {
  if (key == 0) {
    keyboard.Push(character);
    return;
  }
  bool add_shift = shift && !keyboard_controller.IsDown(scan::kLeftShift) &&
                   !keyboard_controller.IsDown(scan::kRightShift);
  if (add_shift) keyboard_controller.KeyDown(scan::kLeftShift);
  keyboard_controller.KeyDown(key);
  keyboard_controller.KeyUp(key);
  if (add_shift) keyboard_controller.KeyUp(scan::kLeftShift);
}
void Machine::Close() { closed_ = true; }

// A capture that fails is said with its reason, and fails the run.
void Machine::Snap(const std::string& file) {
  if (display::WriteIndexedPng(file, vga.Memory(), vga.Dac())) return;
  Complain("cannot write the snapshot " + file, FileFailureReason());
  capture_failed_ = true;
}

void Machine::Raw(const std::string& file) {
  if (display::WriteRawScreen(file, vga.Memory(), vga.Dac())) return;
  Complain("cannot write the screen dump " + file, FileFailureReason());
  capture_failed_ = true;
}

std::unique_ptr<display::OutputFile> Machine::OpenOutputFile(const std::string& path) {
  return display::OpenOutputFile(path);
}

void Machine::NoWindow(const std::string& reason) {
  MachineFailure("no window can be opened", reason + "; set VEK2_VIDEO=headless to run without one");
}

}  // namespace pc
