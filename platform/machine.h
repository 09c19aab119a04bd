// The machine as a whole: power on from the environment, run a program, and
// end it from anywhere with a status.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

enum class Video { window, headless };

struct MachineConfig {
  Video video = Video::window;
  std::string script_path;   // VEK2_SCRIPT
  std::string script_text;   // a script given directly (tests)
  std::optional<uint32_t> seed;  // VEK2_SEED
  uint32_t heap_size = 655360;   // VEK2_HEAP
  std::string record_path;   // VEK2_RECORD
  std::string text_dump_path;  // VEK2_TEXT_DUMP
  int scale = 3;             // VEK2_SCALE
  bool fullscreen = false;   // VEK2_FULLSCREEN
  bool aspect = true;        // VEK2_ASPECT
  int fail_write = 0;        // VEK2_FAIL_WRITE: the Nth block write fails (0: none)
};

// Thrown by Exit; Run catches it. Code between may not swallow it.
struct ProgramExit {
  int status;
};

// Reads the VEK2_* variables. A bad value or script ends with a message.
MachineConfig ConfigFromEnvironment();

// Resets every device to its power-on state under the given configuration.
void PowerOn(const MachineConfig& config);
// Closes the window, finishes the recording and writes the text dump.
void PowerOff();

// True once the window was closed (or the input script ran out at a mouse
// read). TILEDIT leaves as "Quit" does; SHOWCASE ends as a key does.
bool CloseRequested();

// The folder that holds the running program (for data shipped beside it).
std::string ProgramDirectory();

// Ends the program with a status from anywhere.
[[noreturn]] void Exit(int status);

// The program's main: powers on from the environment, runs program, catches
// Exit, powers off and returns the status.
int Run(int argc, char** argv, int (*program)(int argc, char** argv));

}  // namespace pc
