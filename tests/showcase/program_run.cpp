/*
 * Runs the built program in a folder of its own and gathers what it leaves there: exit status,
 * output, text dump and captured screens. The input script goes to the program as a file, and the
 * seed and file names as environment variables. CaptureScript writes scripts whose capture names
 * Frame later rebuilds, so the two must agree on "fN.bin".
 */
#include "program_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "headless_run.h"
#include "temp_folder.h"

namespace showcase_test {
namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Two runs in one test share a folder, and the second wipes the first's files, so captures must be
// read before the next run.
std::filesystem::path FreshFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                     : std::string("run");
  // Parameterised test names contain slashes, which would make nested folders.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path folder = std::filesystem::path(SHOWCASE_WORK_DIR) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

ProgramRun RunShowcase(const std::string& script, uint32_t seed,
                       const std::vector<std::string>& environment) {
  ProgramRun run;
  run.folder = FreshFolder();
  vek2_test::WriteText(run.folder / "input.script", script);

  // Relative names work because the program runs with this folder as its working folder.
  std::string settings = "VEK2_SEED=" + std::to_string(seed) +
                         " VEK2_SCRIPT=input.script VEK2_TEXT_DUMP=screen.txt";
  for (const std::string& variable : environment) settings += " " + variable;
  vek2_test::HeadlessRun command;
  command.program = SHOWCASE_PROGRAM;
  command.folder = run.folder;
  command.environment = settings;
  const vek2_test::RunResult result = vek2_test::RunHeadless(command);

  run.status = result.status;
  run.output = result.output;
  run.text_screen = ReadLines(run.folder / "screen.txt");
  run.text_attrs = ReadLines(run.folder / "screen.txt.attr");
  return run;
}

std::string CaptureScript(const std::vector<int>& frames, bool end_with_key) {
  // The key test after frame N is shown is tick N, and a capture placed
  // after the idles of ticks 1..N-1 runs at the start of tick N.
  std::ostringstream script;
  int ticks = 0;
  for (int frame : frames) {
    // Frames 500 and 501 give "idle 499", a capture, "idle 1" and a capture. Frame 1 needs no
    // idle.
    if (frame - 1 > ticks) script << "idle " << frame - 1 - ticks << "\n";
    ticks = frame - 1;
    script << "raw f" << frame << ".bin\n";
  }
  if (end_with_key) script << "key q\n";
  return script.str();
}

Screen ReadScreen(const std::filesystem::path& file) { return vek2_test::ReadRawScreen(file); }

Screen Frame(const ProgramRun& run, int frame) {
  return ReadScreen(run.folder / ("f" + std::to_string(frame) + ".bin"));
}

}  // namespace showcase_test
