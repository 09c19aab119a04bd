/*
 * Counts block writes and writer steps against the machine's fault plan, failing the planned write
 * or raising the planned signal. Flushes go through a replaceable function, with fsync as the
 * default.
 */
#include "platform/files/faults.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "platform/machine.h"

namespace pc {
namespace devices {

void Files::FailNthWrite(int n) {
  plan_.fail_write = n > 0 ? n : 0;
  writes_ = 0;
}

// Equality makes the fault happen once: with 3 planned, the third call is true and the fourth
// false again.
bool Files::WriteFailsNow() { return plan_.fail_write > 0 && ++writes_ == plan_.fail_write; }

void Files::Step() {
  if (plan_.kill_at > 0 && ++steps_ == plan_.kill_at) ::raise(plan_.kill_signal);
}

}  // namespace devices

namespace files {
namespace {

SyncFunction sync_function = nullptr;

}  // namespace

bool WriteFailsNow() { return TheMachine().files.WriteFailsNow(); }

void Step() { TheMachine().files.Step(); }

void SetSync(SyncFunction sync) { sync_function = sync; }

int Sync(int fd) { return sync_function ? sync_function(fd) : ::fsync(fd); }

void StartWriting(int fd) {
#if defined(SYNC_FILE_RANGE_WRITE) && !defined(__EMSCRIPTEN__)
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
}

}  // namespace files
}  // namespace pc
