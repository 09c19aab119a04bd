// Runs the built imgconv headless in a folder of its own, with answers piped
// to its standard input.
#pragma once

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "headless_run.h"
#include "pcx_builder.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

// A fresh folder: work/ is where the program runs; its input and output
// streams are kept beside work/, so work/ holds only what the program made.
class Sandbox {
 public:
  Sandbox() { fs::create_directory(work()); }

  fs::path root() const { return root_.path(); }
  fs::path work() const { return root() / "work"; }
  fs::path operator/(const std::string& name) const { return work() / name; }

  // Every file under work/ with its bytes.
  std::map<std::string, Bytes> Snapshot() const {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(work())) {
      const std::string name = fs::relative(entry.path(), work()).string();
      files[name] = entry.is_regular_file() ? ReadFile(entry.path()) : Bytes{};
    }
    return files;
  }

 private:
  vek2_test::TempFolder root_;
};

struct RunResult {
  int status = -1;
  std::string out;
  std::vector<std::string> lines;  // out cut at each line end
};

inline RunResult RunImgconv(const Sandbox& box, const std::vector<std::string>& args,
                            const std::string& answers = "", const std::string& env = "") {
  vek2_test::HeadlessRun command;
  command.program = IMGCONV_PATH;
  command.arguments = args;
  command.folder = box.work();
  command.streams = box.root();
  command.input = answers;
  command.environment = env;
  command.errors_in_output = false;
  const vek2_test::RunResult run = vek2_test::RunHeadless(command);

  RunResult result;
  result.status = run.status;
  result.out = run.output;
  std::istringstream split(result.out);
  for (std::string line; std::getline(split, line);) result.lines.push_back(line);
  return result;
}
