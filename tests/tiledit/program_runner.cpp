#include "program_runner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tiledit_test {

namespace {

void WriteText(const std::string& name, const std::string& text) {
  std::ofstream file(name, std::ios::binary);
  file << text;
}

void PutWord(std::vector<uint8_t>& bytes, int value) {
  bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

ProgramRun RunTiledit(const TempFolder& folder, const std::string& arguments,
                      const std::string& answers, const std::string& script,
                      const std::string& environment) {
  WriteText(folder.Name("answers.txt"), answers);
  WriteText(folder.Name("script.txt"), script);
  const std::string command = "cd '" + folder.Path().string() +
                              "' && env VEK2_VIDEO=headless VEK2_SCRIPT=script.txt " +
                              environment + " '" + TILEDIT_BIN + "' " + arguments +
                              " < answers.txt > output.txt 2>&1";
  ProgramRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream output(folder.Name("output.txt"), std::ios::binary);
  std::stringstream text;
  text << output.rdbuf();
  run.output = text.str();
  return run;
}

RawScreen ReadRaw(const std::string& name) {
  const std::vector<uint8_t> bytes = ReadBytes(name);
  RawScreen screen;
  if (bytes.size() != 64000 + 768) return screen;
  screen.pixels.assign(bytes.begin(), bytes.begin() + 64000);
  screen.dac.assign(bytes.begin() + 64000, bytes.end());
  return screen;
}

std::string Click(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) +
         "\npress left\nrelease left\n";
}

std::vector<uint8_t> MapFileBytes(int tileCount, int width, int height, int tileWidth,
                                  int tileHeight, uint8_t colour) {
  std::vector<uint8_t> bytes;
  for (int word : {1234, tileCount, width, height, tileWidth, tileHeight}) PutWord(bytes, word);
  for (int t = 0; t < tileCount; ++t) {
    PutWord(bytes, tileWidth);
    PutWord(bytes, tileHeight);
    bytes.insert(bytes.end(), static_cast<size_t>(tileWidth) * tileHeight, colour);
  }
  bytes.insert(bytes.end(), 40000, 0);
  return bytes;
}

}  // namespace tiledit_test
