// How a program ends, decided in one place: the statuses every program
// gives, and the two ways out from anywhere. Both write their message, then
// unwind to pc::Run (Exit), which powers the machine off (the window, the
// recording, the sound and the text dump) and returns the status.
#pragma once

#include <initializer_list>
#include <string>

namespace pc {

inline constexpr int kStatusDone = 0;    // the program ended normally
inline constexpr int kStatusFailed = 1;  // every failure
inline constexpr int kStatusUsage = 2;   // a wrong command line

// The program's own words, each line on the console as it stands, then the
// end with status.
[[noreturn]] void EndProgram(int status, std::initializer_list<std::string> lines = {});

// A failure of the machine itself (a bad variable or script, no display):
// one line "VEK2: what: why" on standard error, then status 1.
[[noreturn]] void MachineFailure(const std::string& what, const std::string& why = {});

}  // namespace pc
