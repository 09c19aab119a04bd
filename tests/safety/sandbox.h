// A scratch folder to run a built program in, headless, and the files it
// leaves there.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "headless_run.h"
#include "temp_folder.h"

namespace safety {

namespace fs = std::filesystem;
using Bytes = std::string;
using Folder = std::map<std::string, Bytes>;  // file name -> content

inline Bytes ReadFile(const fs::path& path) { return vek2_test::ReadText(path); }
inline void WriteFile(const fs::path& path, const Bytes& content) {
  vek2_test::WriteText(path, content);
}

class Sandbox {
 public:
  Sandbox() { fs::create_directory(work()); }

  // The folder the program runs in; its console output is kept outside it.
  fs::path work() const { return root_.path() / "work"; }
  fs::path root() const { return root_.path(); }
  fs::path operator/(const std::string& name) const { return work() / name; }
  Bytes Output() const { return output_; }

  // Every file in the work folder, temporary ones included.
  Folder Files() const {
    Folder files;
    for (const auto& entry : fs::directory_iterator(work()))
      files[entry.path().filename().string()] = ReadFile(entry.path());
    return files;
  }

  // Runs program headless in the work folder with extra environment
  // assignments; returns its exit status.
  int Run(const std::string& program, const std::vector<std::string>& args,
          const std::string& environment) {
    vek2_test::HeadlessRun command;
    command.program = program;
    command.arguments = args;
    command.environment = environment;
    return Run(command).status;
  }
  // The same with everything a run can be given; the folders are the box's.
  vek2_test::RunResult Run(vek2_test::HeadlessRun command) {
    command.folder = work();
    command.streams = root_.path();
    const vek2_test::RunResult result = vek2_test::RunHeadless(command);
    output_ = result.output;
    return result;
  }

 private:
  vek2_test::TempFolder root_;
  Bytes output_;
};

}  // namespace safety
