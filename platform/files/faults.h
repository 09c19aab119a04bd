// Faults planned by tests of data safety: a block write that fails as on a
// full disk (VEK2_FAIL_WRITE=N: the Nth from power-on), and a signal the
// writers send themselves at a chosen step (VEK2_KILL_AT=N:SIGNAL), as if
// the user had interrupted them just there.
#pragma once

namespace pc::files {

struct FaultPlan {
  int fail_write = 0;   // 0: none
  int kill_at = 0;      // 0: none
  int kill_signal = 0;  // the signal sent at step kill_at
};

// True when this block write is the one planned to fail.
bool WriteFailsNow();
// One step of a writer: a temporary file made, a block written, the file
// flushed to disk, renamed, the folder flushed.
void Step();

// Flushing a file or a folder to disk: fsync, or a stand-in a test puts
// there to watch the writers (nullptr: fsync again).
using SyncFunction = int (*)(int fd);
void SetSync(SyncFunction sync);
int Sync(int fd);
// Begins writing a file's content out to the disk, without waiting for it,
// where the system can: a flush after it finds less left to do.
void StartWriting(int fd);

}  // namespace pc::files
