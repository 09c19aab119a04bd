// The machine as a whole: power on every device, keep the clock and the
// frame timing, feed input from the backend and the script, and power off.
#include "platform/machine.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/devices.h"
#include "platform/display/backend.h"
#include "platform/display/recorder.h"
#include "platform/display/script_player.h"
#include "platform/display/snapshot.h"
#include "platform/vga.h"

namespace pc {
namespace {

// Each poll of a headless program takes this much virtual time.
constexpr uint64_t kTickMicros = 1000;

class ScriptedInput final : public display::ScriptActions {
 public:
  void MoveTo(int x, int y) override { devices::MouseMoveTo(x, y); }
  void Mickeys(int dx, int dy) override { devices::MouseMickeys(dx, dy); }
  void Button(int button, bool down) override { devices::MouseButton(button, down); }
  void Key(char key) override { devices::PushKey(key); }
  void Close() override { devices::RequestClose(); }
  void Snap(const std::string& file) override {
    if (!devices::WriteSnapshot(file)) std::fprintf(stderr, "VEK2: cannot write the snapshot %s\n", file.c_str());
  }
  void Raw(const std::string& file) override {
    if (!devices::WriteRaw(file)) std::fprintf(stderr, "VEK2: cannot write the screen dump %s\n", file.c_str());
  }
};

struct Machine {
  bool powered = false;
  MachineConfig config;
  std::unique_ptr<display::Backend> backend;
  display::ScriptPlayer player;
  bool has_script = false;
  std::unique_ptr<display::Recorder> recorder;
  uint64_t frame = 0;  // the frame whose retrace was last seen
  bool closed = false;
};

Machine machine;
ScriptedInput scripted_input;

std::string ReadScript(const MachineConfig& config) {
  if (config.script_path.empty()) return config.script_text;
  std::ifstream file(config.script_path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "VEK2: cannot read the input script %s (VEK2_SCRIPT)\n", config.script_path.c_str());
    Exit(1);
  }
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void LoadScript(const MachineConfig& config) {
  std::string text = ReadScript(config);
  machine.has_script = !config.script_path.empty() || !config.script_text.empty();
  display::ScriptParse parse = display::ParseScript(text);
  if (parse.bad_line != 0) {
    std::fprintf(stderr, "VEK2: input script line %d: %s\n", parse.bad_line, parse.problem.c_str());
    Exit(1);
  }
  machine.player = display::ScriptPlayer(std::move(parse.commands));
}

void Retrace(uint64_t micros) {
  if (!devices::GraphicsOn()) return;
  if (machine.recorder) machine.recorder->Shown(DisplayMemory(), DacTable(), micros);
  machine.backend->Present(DisplayMemory(), DacTable());
}

}  // namespace

void PowerOn(const MachineConfig& config) {
  PowerOff();
  machine = Machine{};
  machine.config = config;
  machine.backend = config.video == Video::headless
                        ? display::MakeHeadless()
                        : display::MakeWindow({config.scale, config.fullscreen, config.aspect});
  machine.powered = true;
  devices::ResetVga();
  devices::ResetMouse();
  devices::ResetConsole();
  devices::ResetKeyboard();
  devices::ResetHeap(config.heap_size);
  devices::ResetFiles(config.fail_write);
  devices::ResetClock(config);
  if (!config.record_path.empty()) machine.recorder = std::make_unique<display::Recorder>(config.record_path);
  LoadScript(config);
}

void PowerOff() {
  if (!machine.powered) return;
  machine.powered = false;
  uint64_t now = machine.backend->Now();
  if (machine.recorder && !machine.recorder->Finish(now)) {
    std::fprintf(stderr, "VEK2: the recording %s is incomplete\n", machine.config.record_path.c_str());
  }
  machine.recorder.reset();
  if (!machine.config.text_dump_path.empty() && !devices::WriteTextDump(machine.config.text_dump_path)) {
    std::fprintf(stderr, "VEK2: cannot write the text dump %s\n", machine.config.text_dump_path.c_str());
  }
  machine.backend.reset();  // closes the window
  devices::RestoreTerminal();
}

bool CloseRequested() {
  devices::Service();
  return machine.closed;
}

std::string ProgramDirectory() {
  char path[4096];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string program(path, static_cast<size_t>(length));
  size_t slash = program.rfind('/');
  return slash == 0 ? "/" : program.substr(0, slash);
}

void Exit(int status) {
  devices::FlushConsole();
  throw ProgramExit{status};
}

int Run(int argc, char** argv, int (*program)(int argc, char** argv)) {
  int status = 0;
  try {
    PowerOn(ConfigFromEnvironment());
    status = program(argc, argv);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "VEK2: %s\n", error.what());
    status = 1;
  }
  PowerOff();
  return status;
}

namespace devices {

uint64_t Now() { return machine.backend ? machine.backend->Now() : 0; }

void PassTime(uint64_t micros) {
  if (machine.backend) machine.backend->PassTime(micros);
}

void SleepUntil(uint64_t t) {
  if (!machine.backend) return;
  while (machine.backend->Now() < t) {
    machine.backend->WaitUntil(t);
    Service();
  }
  Service();
}

void Service() {
  if (!machine.backend) return;
  machine.backend->PumpEvents();
  uint64_t frame = FrameOf(machine.backend->Now());
  if (frame != machine.frame) {
    machine.frame = frame;
    Retrace(FrameStart(frame));
  }
}

void InputTick(TickKind kind) {
  if (!machine.backend) return;
  display::TickResult result = machine.player.Tick(scripted_input);
  bool happened = result == display::TickResult::stepped;
  // Without a script a window user may still be at work; with one, or
  // headless, the end of input is a closed window at the next mouse read.
  if (result == display::TickResult::ended && kind == TickKind::mouse &&
      (machine.has_script || Headless())) {
    machine.closed = true;
  }
  if (machine.backend->PumpEvents()) happened = true;
  Service();
  if (Headless()) {
    PassTime(kTickMicros);
  } else if (!happened) {
    machine.backend->Rest();
  }
}

bool Headless() { return machine.config.video == Video::headless; }

bool NoMoreKeys() {
  if (machine.closed || !machine.backend) return true;
  bool script_done = !machine.has_script || machine.player.AtEnd();
  return script_done && !machine.backend->HasWindow();
}

uint64_t FrameOf(uint64_t t) { return t * kRefreshRate / kMicrosPerSecond; }

uint64_t FrameStart(uint64_t frame) {
  return (frame * kMicrosPerSecond + kRefreshRate - 1) / kRefreshRate;
}

void RequestClose() { machine.closed = true; }

void GraphicsModeChanged() {
  if (!machine.backend) return;
  bool on = GraphicsOn();
  if (!on && machine.recorder) machine.recorder->Blank(Now());
  machine.backend->GraphicsMode(on);
}

bool WriteSnapshot(const std::string& path) {
  return display::WriteIndexedPng(path, DisplayMemory(), DacTable());
}

bool WriteRaw(const std::string& path) {
  return display::WriteRawScreen(path, DisplayMemory(), DacTable());
}

}  // namespace devices
}  // namespace pc
