// The kit's fatal error report, shared by every kit routine that detects a
// programming error or a failed file read, and by the programs' reports of
// the same look ("Not enough memory").
#pragma once

#include <string>

#include "kit/vek2.h"
#include "platform/ending.h"

namespace vek2 {

inline constexpr const char* kProgrammingError = "Programming error occured";
inline constexpr const char* kIoError = "I/O Error";

// A failure must not look like success to a script: every report ends the
// program with status 1.
inline constexpr int kFatalExitStatus = pc::kStatusFailed;

// VekClose, VekErrorTitle(heading), the message on row 3, end of program.
[[noreturn]] void FatalError(const std::string& heading, const std::string& message);

// The same report without VekClose first (the screen is still in text mode).
[[noreturn]] void FatalErrorInTextMode(const std::string& heading, const std::string& message);

// Drawing needs the kit open: before VekOpen there is no page, and after
// VekClose (or a failed VekOpen) CurrentPageBase may still point at a page
// given back to the heap. A routine that draws then says so with the
// programming error report instead of writing into freed memory.
extern bool kitOpen;
[[noreturn]] void NotOpen(const char* routine);
inline void RequireOpen(const char* routine) {
  if (!kitOpen) NotOpen(routine);
}

// The reason the last VekLoadImage left its variable as it was (memory was
// short), or empty. A report of a null image adds it on the next row.
void NoteShortage(const std::string& reason);
// "Invalid pointer in function ROUTINE." and that reason, if any.
[[noreturn]] void InvalidPointer(const char* routine);

}  // namespace vek2
