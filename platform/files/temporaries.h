// The writers' temporary files: made beside their target, exclusively and
// under an unpredictable name, locked while they are open, and removed when
// the program is interrupted, terminated or hung up. A later run removes the
// ones a killed run left behind, and only those: a temporary file whose lock
// nobody holds any more belongs to no living program.
#pragma once

#include <signal.h>

#include <string>

namespace pc::files {

struct Temporary {
  int fd = -1;
  std::string path;  // empty once it has been put in place
  int slot = -1;  // its place in the list the signal handler removes
};

// Holds back the signals that remove temporary files while it lives: from
// the making of one until its name is in the handler's list, and between the
// renames that put two files in place together. A signal that comes
// meanwhile is taken when it ends.
class DeadlySignalsHeld {
 public:
  DeadlySignalsHeld();
  ~DeadlySignalsHeld();
  DeadlySignalsHeld(const DeadlySignalsHeld&) = delete;
  DeadlySignalsHeld& operator=(const DeadlySignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Makes a temporary file in folder. False, with the reason kept, when the
// folder won't take one.
bool MakeTemporary(const std::string& folder, Temporary& temporary);
// The file was renamed over its target: it is no temporary file any more.
// Still open (and locked) until closed.
void Settle(Temporary& temporary);
// Closes and removes it.
void Remove(Temporary& temporary);
// A second name for the file at target, a temporary one in folder, so that
// the file can be put back after target was replaced. False when the
// folder can't take it.
bool KeepOld(const std::string& folder, const std::string& target, Temporary& kept);

// Removes the temporary files whose writers never finished and never will:
// on the web page a program ends without its writers' destructors (its
// frames are left, not unwound), and this is what they would have done.
void RemoveUnfinished();

// Removes, once per folder and run, the temporary files in folder that
// killed runs of this user left there: ours by name and owner, unlocked,
// and not touched for a while.
void RemoveAbandoned(const std::string& folder);

// The name every temporary file has: a prefix, six letters or digits, ".tmp".
bool IsTemporaryName(const std::string& name);

}  // namespace pc::files
