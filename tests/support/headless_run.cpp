#include "headless_run.h"

#include <sys/wait.h>

#include <cstdlib>

#include "temp_folder.h"

namespace vek2_test {

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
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
    headless = headless && name != "VEK2_VIDEO";
  }
  if (headless) command += " VEK2_VIDEO=headless";
  command += " " + run.environment + " " + ShellQuoted(run.program);
  for (const std::string& argument : run.arguments) command += " " + ShellQuoted(argument);
  command += " <" + ShellQuoted(input.string()) + " >" + ShellQuoted(output.string());
  command += run.errors_in_output ? " 2>&1" : " 2>" + ShellQuoted(errors.string());

  RunResult result;
  const int raw = std::system(command.c_str());
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.output = ReadText(output);
  return result;
}

}  // namespace vek2_test
