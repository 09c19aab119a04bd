// The machine's configuration from the VEK2_* environment variables.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display/presentation.h"
#include "platform/ending.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace pc {
namespace {

// A variable that is set but empty counts as not set. The returned text belongs to the environment
// and must not be freed.
const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Callers rely on this not returning: they go on to use the value as valid right after the check.
[[noreturn]] void Refuse(const char* name, const char* value, const char* expected) {
  MachineFailure(std::string(name) + "=" + value + " is not " + expected);
}

uint64_t Number(const char* name, const char* value, uint64_t low, uint64_t high, const char* expected) {
  uint64_t number = 0;
  const char* end = value + std::char_traits<char>::length(value);
  auto [ptr, error] = std::from_chars(value, end, number);
  // The whole text must be a decimal number. Parsing stops at the first other character, so "12x"
  // leaves ptr short of end; a leading space, plus or minus gives an error, and so does a number
  // beyond 64 bits.
  if (error != std::errc() || ptr != end || number < low || number > high) Refuse(name, value, expected);
  return number;
}

bool Switch(const char* name, const char* value) {
  return Number(name, value, 0, 1, "0 or 1") == 1;
}

// VEK2_KILL_AT=N:SIGNAL, for tests of what a signal at each step of a
// writer leaves on disk.
void KillPlan(const char* value, MachineConfig& config) {
  // The same wording serves all three refusals here: no colon, an unknown signal and a bad step.
  constexpr const char* kExpected = "a step and a signal, as 3:TERM (INT, TERM, HUP or KILL)";
  const char* colon = std::strchr(value, ':');
  if (!colon) Refuse("VEK2_KILL_AT", value, kExpected);
  // Splits at the first colon: "3:TERM" gives the step "3" and the name "TERM". The step is copied
  // because Number needs a text that ends where the digits end.
  const std::string step(value, colon);
  const std::string name = colon + 1;
  const struct {
    const char* name;
    int signal;
  } kSignals[] = {{"INT", SIGINT}, {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"KILL", SIGKILL}};
  for (const auto& known : kSignals) {
    if (name == known.name) config.kill_signal = known.signal;
  }
  // Zero means that no name matched, which holds only if the configuration came in with
  // kill_signal at 0. Names must match exactly, in capitals.
  if (config.kill_signal == 0) Refuse("VEK2_KILL_AT", value, kExpected);
  config.kill_at = static_cast<int>(Number("VEK2_KILL_AT", step.c_str(), 1, INT32_MAX, kExpected));
}

bool IsFolder(const char* path) {
  // With an error code the query does not throw; a path that cannot be examined simply counts as
  // no folder.
  std::error_code ignored;
  return std::filesystem::is_directory(path, ignored);
}

}  // namespace

// Starts from the defaults of MachineConfig and overwrites a field only when its variable has a
// value. A value that fails its check ends the start through Refuse or MachineFailure, so no
// partly filled configuration is returned.
MachineConfig ConfigFromEnvironment() {
  MachineConfig config;
  if (const char* video = Variable("VEK2_VIDEO")) {
    std::string name = video;
    if (name == "window") {
      config.video = Video::window;
    } else if (name == "headless") {
      config.video = Video::headless;
    } else {
      Refuse("VEK2_VIDEO", video, "window or headless");
    }
  }
  if (const char* path = Variable("VEK2_SCRIPT")) {
    // A folder opens as a file that reads nothing: refused like a missing script.
    std::FILE* script = std::fopen(path, "rb");
    // Opened only to learn whether it can be read; the configuration keeps the path, not the
    // handle.
    if (script) std::fclose(script);
    if (!script || IsFolder(path)) {
      MachineFailure(std::string("cannot read the input script ") + path + " (VEK2_SCRIPT)",
                     IsFolder(path) ? "it is a folder" : "");
    }
    config.script_path = path;
  }
  if (const char* seed = Variable("VEK2_SEED")) {
    // The upper bound is the largest value the cast can hold, so no seed is silently cut short.
    config.seed = static_cast<uint32_t>(Number("VEK2_SEED", seed, 0, UINT32_MAX, "a number 0..4294967295"));
  }
  if (const char* heap = Variable("VEK2_HEAP")) {
    // Zero is accepted, and the limit 1 << 30 is 1073741824 bytes, well within 32 bits.
    config.heap_size = static_cast<uint32_t>(Number("VEK2_HEAP", heap, 0, 1u << 30, "a size in bytes up to 1 GiB"));
  }
  // PowerOn checks these as it will write them.
  if (const char* record = Variable("VEK2_RECORD")) config.record_path = record;
  if (const char* audio = Variable("VEK2_AUDIO")) config.audio_path = audio;
  if (const char* stereo = Variable("VEK2_AUDIO_STEREO")) config.audio_stereo = Switch("VEK2_AUDIO_STEREO", stereo);
  if (const char* dump = Variable("VEK2_TEXT_DUMP")) config.text_dump_path = dump;
  if (const char* scale = Variable("VEK2_SCALE")) {
    config.scale = static_cast<int>(Number("VEK2_SCALE", scale, 1, 16, "a factor 1..16"));
  }
  if (const char* full = Variable("VEK2_FULLSCREEN")) config.fullscreen = Switch("VEK2_FULLSCREEN", full);
  if (const char* aspect = Variable("VEK2_ASPECT")) config.aspect = Switch("VEK2_ASPECT", aspect);
  if (const char* filter = Variable("VEK2_FILTER")) {
    // ParseFilter both stores the filter and reports whether the name was known.
    if (!display::ParseFilter(filter, config.filter)) Refuse("VEK2_FILTER", filter, "sharp, integer or nearest");
  }
  if (const char* mouse = Variable("VEK2_MOUSE")) {
    std::string name = mouse;
    // Refused before the assignment below, which would otherwise take any misspelt name for
    // "seamless".
    if (name != "seamless" && name != "capture") Refuse("VEK2_MOUSE", mouse, "seamless or capture");
    config.capture_mouse = name == "capture";
  }
  if (const char* fail = Variable("VEK2_FAIL_WRITE")) {
    // Zero is a valid count here, unlike the step of VEK2_KILL_AT, which starts at 1.
    config.fail_write = static_cast<int>(Number("VEK2_FAIL_WRITE", fail, 0, INT32_MAX, "a count of writes"));
  }
  if (const char* kill = Variable("VEK2_KILL_AT")) KillPlan(kill, config);
  if (const char* timeout = Variable("VEK2_TIMEOUT")) {
    // Zero is refused rather than read as "no limit"; leaving the variable unset keeps the
    // default.
    config.timeout_seconds = Number("VEK2_TIMEOUT", timeout, 1, 1000000, "a number of seconds 1..1000000");
  }
  return config;
}

}  // namespace pc
