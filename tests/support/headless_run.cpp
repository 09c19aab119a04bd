/*
 * Turns a HeadlessRun into one shell command line, runs it through the shell and sorts the wait
 * status into an exit status or a signal. The console streams are files: the input is written
 * before the command starts and the output is read back once it has ended. FindUnprivilegedUser
 * supplies user and group numbers that a caller can put into the run, which then happens in a
 * forked child under that identity.
 */
#include "headless_run.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "temp_folder.h"

namespace vek2_test {

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

RunResult RunHeadless(const HeadlessRun& run) {
  const std::filesystem::path streams = run.streams.empty() ? run.folder : run.streams;
  const std::filesystem::path input = streams / "stdin.txt";
  const std::filesystem::path output = streams / "stdout.txt";
  const std::filesystem::path errors = streams / "stderr.txt";
  WriteText(input, run.input);

  // No DISPLAY: a headless run must never reach for a window.
  std::string command = "cd " + ShellQuoted(run.folder.string()) + " && env -u DISPLAY";
  bool headless = true;
  for (const std::string& name : run.unset) {
    command += " -u " + ShellQuoted(name);
    // Without this, the assignment below would put back the variable that -u has just removed.
    headless = headless && name != "VEK2_VIDEO";
  }
  if (headless) command += " VEK2_VIDEO=headless";
  // The environment goes in unquoted so that the shell splits it into separate assignments; a
  // value with spaces has to bring its own quotes.
  command += " " + run.environment + " " + ShellQuoted(run.program);
  for (const std::string& argument : run.arguments) command += " " + ShellQuoted(argument);
  // These redirections are opened after the cd, so streams has to be an absolute path to name the
  // same files as WriteText and ReadText do.
  command += " <" + ShellQuoted(input.string()) + " >" + ShellQuoted(output.string());
  command += run.errors_in_output ? " 2>&1" : " 2>" + ShellQuoted(errors.string());

  RunResult result;
  int raw = -1;
  if (run.user < 0) {
    raw = std::system(command.c_str());
  } else {
    const pid_t child = fork();
    if (child == 0) {
      // The groups go first, because after setuid the child no longer has the privilege to change
      // them.
      if (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(run.group)) != 0 ||
          setuid(static_cast<uid_t>(run.user)) != 0)
        _exit(126);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (child > 0) waitpid(child, &raw, 0);
  }
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
  // The shell reports a command a signal ended as 128 + the signal.
  constexpr int kShellSignalBase = 128;
  // A status of 139 becomes signal 11 with status -1, while 128 itself stays an exit status.
  if (result.status > kShellSignalBase) {
    result.signal = result.status - kShellSignalBase;
    result.status = -1;
  }
  result.output = ReadText(output);
  return result;
}

bool FindUnprivilegedUser(Unprivileged& found) {
  found = Unprivileged{};
  // Switching users takes root, so anyone else keeps -1, which sends RunHeadless down the
  // std::system path.
  if (geteuid() != 0) return true;
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0) return false;
  found.user = static_cast<int>(nobody->pw_uid);
  found.group = static_cast<int>(nobody->pw_gid);
  return true;
}

}  // namespace vek2_test
