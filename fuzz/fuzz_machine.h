// What every fuzz target needs from the machine: a fresh machine for each
// input, the input as a file that a reader can open, and the program's end
// (a fatal report) taken as an ordinary outcome of an input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace fuzz {

// A headless machine with an empty heap of heap_size bytes and nothing
// scripted. Powering on maps a new arena, which under AddressSanitizer costs
// more than most inputs (some 800 us), so the machine is powered on once and
// afterwards every block still out is given back to the heap.
void FreshMachine(uint32_t heap_size = 655360);


// Powers the machine on headless with an input script (a bad script ends the
// program, as at start), always anew; the heap watch starts over with it.
void PowerOnWithScript(const std::string& script);

// Writes the input to a scratch file on tmpfs and returns its full name; the
// file is named leaf (give it a dot to keep the readers' extension rules out).
const std::string& InputFile(const uint8_t* data, size_t size, const std::string& leaf);

// A second scratch name beside the input, for files a target writes.
std::string ScratchName(const std::string& leaf);

// The scratch folder, for targets that run a program in it.
std::string ScratchFolderName();

// The whole content of a file, or an empty string when it can't be read.
std::string ReadWholeFile(const std::string& name);

// Runs a reader; false when it ended the program instead of returning.
template <typename Reader>
bool Returns(Reader&& reader) {
  try {
    reader();
    return true;
  } catch (const pc::ProgramExit&) {
    return false;
  }
}

// A fault that no sanitizer sees by itself (a lost heap block, a wrong
// result): prints what broke and aborts, so the input is kept as a crash.
[[noreturn]] void Finding(const char* what);

// Little-endian 16-bit words of an input or a block.
inline int16_t Word(const uint8_t* bytes) {
  return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace fuzz
