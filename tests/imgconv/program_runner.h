// Runs the built imgconv headless in a folder of its own, with answers piped
// to its standard input.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pcx_builder.h"

namespace fs = std::filesystem;

// A fresh folder: work/ is where the program runs; its input and output
// streams are kept beside work/, so work/ holds only what the program made.
class Sandbox {
 public:
  Sandbox() {
    std::string pattern = (fs::temp_directory_path() / "imgconv_XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directory(work());
  }
  ~Sandbox() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  fs::path root() const { return root_; }
  fs::path work() const { return root_ / "work"; }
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
  fs::path root_;
};

struct RunResult {
  int status = -1;
  std::string out;
  std::vector<std::string> lines;  // out cut at each line end
};

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline RunResult RunImgconv(const Sandbox& box, const std::vector<std::string>& args,
                            const std::string& answers = "", const std::string& env = "") {
  {
    std::ofstream in(box.root() / "stdin");
    in << answers;
  }
  std::string command = "cd " + ShellQuoted(box.work().string()) + " && VEK2_VIDEO=headless " +
                        env + " " + ShellQuoted(IMGCONV_PATH);
  for (const auto& arg : args) command += " " + ShellQuoted(arg);
  command += " <" + ShellQuoted((box.root() / "stdin").string()) + " >" +
             ShellQuoted((box.root() / "stdout").string()) + " 2>" +
             ShellQuoted((box.root() / "stderr").string());
  const int raw = std::system(command.c_str());

  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream out(box.root() / "stdout");
  std::stringstream text;
  text << out.rdbuf();
  result.out = text.str();
  std::istringstream split(result.out);
  for (std::string line; std::getline(split, line);) result.lines.push_back(line);
  return result;
}
