/*
 * Starts the built editor in a test's folder and hands back its exit status and output. The input
 * script is written to that folder first, because the program is told of it by a relative name.
 * The other helpers make script lines and map bytes for the tests to feed in.
 */
#include "program_runner.h"

#include <sstream>

#include "headless_run.h"

namespace tiledit_test {

namespace {

// Low byte first: 1234 is stored as D2 04.
void PutWord(std::vector<uint8_t>& bytes, int value) {
  bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

ProgramRun RunTiledit(const TempFolder& folder, const std::string& arguments,
                      const std::string& answers, const std::string& script,
                      const std::string& environment) {
  vek2_test::WriteText(folder.path() / "script.txt", script);
  vek2_test::HeadlessRun command;
  command.program = TILEDIT_BIN;
  std::istringstream words(arguments);
  // Splits at white space, so an argument can't contain a space itself.
  for (std::string word; words >> word;) command.arguments.push_back(word);
  command.folder = folder.path();
  command.input = answers;
  command.environment = "VEK2_SCRIPT=script.txt " + environment;
  const vek2_test::RunResult result = vek2_test::RunHeadless(command);
  return {result.status, result.output};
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
    bytes.insert(bytes.end(), static_cast<size_t>(tileWidth * tileHeight), colour);
  }
  // The cell block is 40000 bytes whatever the width and height.
  bytes.insert(bytes.end(), 40000, 0);
  return bytes;
}

}  // namespace tiledit_test
