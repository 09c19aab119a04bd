// The fatal error report and its title screen.
#include "kit/fatal.h"

#include "kit/text_type.h"
#include "kit/vek2.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace {

constexpr uint8_t kTitleForeground = 15;  // white
constexpr uint8_t kTitleBackground = 1;   // blue
constexpr uint8_t kTextForeground = 7;    // light grey
constexpr uint8_t kTextBackground = 0;    // black
constexpr int kMessageRow = 3;

}  // namespace

// Leaves the cursor at the start of the message row with the text colours set, ready for the
// report that follows.
void VekErrorTitle(const std::string& heading) {
  namespace console = pc::console;
  console::ClrScr();
  console::TextColor(kTitleForeground);
  console::TextBackground(kTitleBackground);
  // A full row of spaces paints the bar to the right edge; the cursor then has to go back to write
  // the heading over it.
  console::Write(std::string(console::kColumns, ' '));
  console::GotoXY(1, 1);
  console::Write(" VEK2 -> ");
  console::Write(vek2::AsText(heading));
  console::TextColor(kTextForeground);
  console::TextBackground(kTextBackground);
  console::GotoXY(1, kMessageRow);
}

namespace vek2 {

void FatalErrorInTextMode(const std::string& heading, const std::string& message) {
  VekErrorTitle(heading);
  pc::EndProgram(kFatalExitStatus, {message});
}

void FatalError(const std::string& heading, const std::string& message) {
  // The kit is closed first because the report is written to the text screen.
  VekClose();
  FatalErrorInTextMode(heading, message);
}

namespace {
// Kept until the next NoteShortage; an empty reason clears it.
std::string shortage;
}  // namespace

void NoteShortage(const std::string& reason) { shortage = reason; }

void InvalidPointer(const char* routine) {
  const std::string message = std::string("Invalid pointer in function ") + routine + ".";
  // The steps of FatalError are repeated here because that takes one message and this report may
  // need two rows.
  VekClose();
  VekErrorTitle(kProgrammingError);
  // EndProgram doesn't return, so the call below is reached only when there is a reason to add.
  if (shortage.empty()) pc::EndProgram(kFatalExitStatus, {message});
  pc::EndProgram(kFatalExitStatus, {message, shortage});
}

void NotOpen(const char* routine) {
  FatalError(kProgrammingError, std::string("VekOpen was not called before function ") + routine + ".");
}

}  // namespace vek2
