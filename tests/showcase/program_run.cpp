#include "program_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace showcase_test {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::filesystem::path FreshFolder() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                     : std::string("run");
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
  std::ofstream(run.folder / "input.script") << script;

  std::ostringstream command;
  command << "cd '" << run.folder.string() << "' && env -u DISPLAY VEK2_VIDEO=headless"
          << " VEK2_SEED=" << seed << " VEK2_SCRIPT=input.script VEK2_TEXT_DUMP=screen.txt";
  for (const std::string& variable : environment) command << " " << variable;
  command << " '" << SHOWCASE_PROGRAM << "' > output.txt 2>&1; echo $? > status.txt";
  if (std::system(command.str().c_str()) != 0) return run;

  run.status = std::atoi(ReadText(run.folder / "status.txt").c_str());
  run.output = ReadText(run.folder / "output.txt");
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
    if (frame - 1 > ticks) script << "idle " << frame - 1 - ticks << "\n";
    ticks = frame - 1;
    script << "raw f" << frame << ".bin\n";
  }
  if (end_with_key) script << "key q\n";
  return script.str();
}

int Screen::Count(uint8_t colour, int x1, int y1, int x2, int y2) const {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += At(x, y) == colour ? 1 : 0;
  }
  return count;
}

Screen ReadScreen(const std::filesystem::path& file) {
  const std::string bytes = ReadText(file);
  Screen screen;
  if (bytes.size() != 64000 + 768) return screen;
  screen.pixels.assign(bytes.begin(), bytes.begin() + 64000);
  screen.dac.assign(bytes.begin() + 64000, bytes.end());
  return screen;
}

Screen Frame(const ProgramRun& run, int frame) {
  return ReadScreen(run.folder / ("f" + std::to_string(frame) + ".bin"));
}

}  // namespace showcase_test
