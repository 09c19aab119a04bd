// Runs a built program headless, the way a user's script would: in a folder
// of its own, with answers on standard input and VEK2_* settings in its
// environment, and keeps what it wrote to the console.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vek2_test {

struct HeadlessRun {
  std::string program;
  std::vector<std::string> arguments;
  std::filesystem::path folder;   // where the program runs
  std::filesystem::path streams;  // where its console files are kept (empty: folder)
  std::string input;              // standard input
  std::string environment;        // further NAME=value assignments, as in a shell
  // Variables the program must not see; with VEK2_VIDEO among them it runs
  // on the default backend.
  std::vector<std::string> unset;
  bool errors_in_output = true;   // standard error joins standard output
  // Runs as this user and group instead of the test's own (-1: the test's),
  // for cases the file permissions decide, which root would pass through.
  int user = -1;
  int group = -1;
};

// A user without privileges to run as: the test's own when it isn't root,
// else "nobody". False when there is none to be had.
struct Unprivileged {
  int user = -1;   // -1: the test's own user already is one
  int group = -1;
};
bool FindUnprivilegedUser(Unprivileged& found);

struct RunResult {
  int status = -1;     // the exit status, -1 when the program didn't exit
  int signal = 0;      // the signal that ended it, if one did
  std::string output;  // what it wrote to the console
};

RunResult RunHeadless(const HeadlessRun& run);

// text in single quotes for the shell.
std::string ShellQuoted(const std::string& text);

}  // namespace vek2_test
