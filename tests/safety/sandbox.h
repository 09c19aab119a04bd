// A scratch folder to run a built program in, headless, and the files it
// leaves there.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace safety {

namespace fs = std::filesystem;
using Bytes = std::string;
using Folder = std::map<std::string, Bytes>;  // file name -> content

inline Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const Bytes& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class Sandbox {
 public:
  Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "vek2_safety_XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    fs::create_directory(work());
  }
  ~Sandbox() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // The folder the program runs in; its console output is kept outside it.
  fs::path work() const { return root_ / "work"; }
  fs::path operator/(const std::string& name) const { return work() / name; }
  Bytes Output() const { return ReadFile(root_ / "output"); }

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
          const std::string& environment) const {
    std::string command = "cd " + Quoted(work().string()) + " && VEK2_VIDEO=headless " +
                          environment + " " + Quoted(program);
    for (const auto& arg : args) command += " " + Quoted(arg);
    command += " </dev/null >" + Quoted((root_ / "output").string()) + " 2>&1";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

 private:
  fs::path root_;
};

}  // namespace safety
