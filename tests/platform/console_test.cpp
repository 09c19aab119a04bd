#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "headless.h"
#include "platform/console.h"
#include "platform/vga.h"
#include "temp_folder.h"

namespace {

namespace con = pc::console;

std::string Row(int row) {
  std::string text;
  for (int column = 1; column <= con::kColumns; ++column) text += con::ScreenChar(column, row);
  return text;
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { PowerOnHeadless(); }
  void TearDown() override { pc::PowerOff(); }
};

TEST_F(ConsoleTest, WritingWrapsAtColumnEighty) {
  con::GotoXY(75, 2);
  con::Write("0123456789");
  EXPECT_EQ(Row(2).substr(74), "012345");
  EXPECT_EQ(Trimmed(Row(3)), "6789");
  EXPECT_EQ(con::WhereX(), 5);
  EXPECT_EQ(con::WhereY(), 3);
}

TEST_F(ConsoleTest, TheBottomLineScrollsTheScreenUp) {
  for (int i = 1; i <= 25; ++i) con::WriteLn("line " + std::to_string(i));
  // 25 line ends: the first line went off the top, the cursor stands on a
  // fresh bottom line.
  EXPECT_EQ(Trimmed(Row(1)), "line 2");
  EXPECT_EQ(Trimmed(Row(24)), "line 25");
  EXPECT_EQ(Trimmed(Row(25)), "");
  EXPECT_EQ(con::WhereY(), 25);
  // A character written in the last cell scrolls too.
  con::GotoXY(80, 25);
  con::Write("x");
  EXPECT_EQ(Trimmed(Row(24)), std::string(79, ' ') + "x");
  EXPECT_EQ(con::WhereX(), 1);
}

TEST_F(ConsoleTest, AScrollTakesTheColoursUpAndTheNewRowHasTheCurrentOnes) {
  con::GotoXY(1, 24);
  con::TextColor(2);
  con::Write("green");
  con::GotoXY(1, 25);
  con::TextColor(14);
  con::TextBackground(1);
  con::WriteLn("yellow on blue");  // the line end scrolls
  EXPECT_EQ(Trimmed(Row(23)), "green");
  EXPECT_EQ(con::ScreenAttr(1, 23), 0x02);
  EXPECT_EQ(con::ScreenAttr(1, 24), 0x1E);
  EXPECT_EQ(con::ScreenAttr(60, 24), 0x07);  // never written: the power-on colours
  for (int column = 1; column <= con::kColumns; ++column)
    ASSERT_EQ(con::ScreenAttr(column, 25), 0x1E) << "column " << column;
}

TEST_F(ConsoleTest, CellsKeepTheColoursTheyWereWrittenIn) {
  con::TextColor(14);
  con::TextBackground(1);
  con::Write("A");
  con::TextColor(0x1F);      // only the low four bits count
  con::TextBackground(12);   // and the low three for the background
  con::Write("B");
  EXPECT_EQ(con::ScreenAttr(1, 1), 0x1E);
  EXPECT_EQ(con::ScreenAttr(2, 1), 0x4F);
  EXPECT_EQ(con::ScreenAttr(3, 1), 0x07);  // untouched cells keep the power-on colours
  con::ClrScr();  // clears in the current colours
  EXPECT_EQ(con::ScreenChar(1, 1), ' ');
  EXPECT_EQ(con::ScreenAttr(40, 20), 0x4F);
  EXPECT_EQ(con::WhereX(), 1);
}

TEST_F(ConsoleTest, GotoXYOffTheScreenIsIgnored) {
  con::GotoXY(10, 5);
  for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) con::GotoXY(column, row);
  EXPECT_EQ(con::WhereX(), 10);
  EXPECT_EQ(con::WhereY(), 5);
}

TEST_F(ConsoleTest, PipedOutputIsTheTextInOrderAndTheBellTakesNoPlace) {
  testing::internal::CaptureStdout();
  con::TextColor(12);
  con::Write("ab");
  con::GotoXY(1, 10);
  con::Write("c\ad");
  con::ClrScr();
  con::WriteLn("e");
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(output, "ab" + std::string(9, '\n') + "c\ade\n");
  EXPECT_EQ(Trimmed(Row(1)), "e");
}

// A report screen piped to a file still reads as lines: a move to a lower
// row ends the line, and text after a move back up starts a line of its own.
// Long lines are not cut at the wrap.
TEST_F(ConsoleTest, PipedOutputEndsLinesWhereTheCursorMovesToAnotherRow) {
  testing::internal::CaptureStdout();
  con::Write(std::string(con::kColumns, ' '));
  con::GotoXY(1, 1);
  con::Write(" VEK2 -> I/O Error");
  con::GotoXY(1, 3);
  con::WriteLn("File X.PAL not found.");
  con::WriteLn(std::string(100, 'n'));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string(con::kColumns, ' ') + "\n VEK2 -> I/O Error\n\nFile X.PAL not found.\n" +
                std::string(100, 'n') + "\n");
}

TEST_F(ConsoleTest, ModeSwitchesClearTheModelButNotTheTerminal) {
  testing::internal::CaptureStdout();
  con::Write("kept");
  pc::BiosSetVideoMode(pc::kModeGraphics);
  pc::BiosSetVideoMode(pc::kModeText);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(output, "kept");
  EXPECT_EQ(Trimmed(Row(1)), "");
}

// Feeds standard input from text for the length of a test.
class StandardInput {
 public:
  explicit StandardInput(const std::string& text) {
    std::fflush(stdin);
    saved_ = ::dup(STDIN_FILENO);
    std::FILE* file = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    ::dup2(::fileno(file), STDIN_FILENO);
    std::fclose(file);
    std::clearerr(stdin);
  }
  ~StandardInput() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
    std::clearerr(stdin);
  }

 private:
  int saved_ = -1;
};

TEST_F(ConsoleTest, ReadLnTakesALineEchoesItOnTheScreenAndEndOfInputIsEmpty) {
  std::string long_line(300, 'x');
  StandardInput input("12\r\n" + long_line + "\nlast");
  testing::internal::CaptureStdout();
  con::Write("Width> ");
  EXPECT_EQ(con::ReadLn(), "12");
  EXPECT_EQ(con::ReadLn(), std::string(255, 'x'));  // the rest of the line is dropped
  EXPECT_EQ(con::ReadLn(), "last");
  EXPECT_EQ(con::ReadLn(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Width> ");  // nothing extra on a pipe
  EXPECT_EQ(Trimmed(Row(1)), "Width> 12");
  EXPECT_EQ(Row(2), std::string(80, 'x'));
}

TEST_F(ConsoleTest, TextDumpWritesTwentyFiveLinesOfEightyAndTheirAttributes) {
  vek2_test::TempFolder dir;
  pc::MachineConfig config = HeadlessConfig();
  config.text_dump_path = dir / "screen.txt";
  pc::PowerOn(config);
  con::TextBackground(1);
  con::TextColor(15);
  con::GotoXY(3, 2);
  con::Write("Hi");
  pc::PowerOff();

  std::ifstream text(dir / "screen.txt");
  std::ifstream attrs(dir / "screen.txt.attr");
  std::string line;
  std::vector<std::string> lines, attr_lines;
  while (std::getline(text, line)) lines.push_back(line);
  while (std::getline(attrs, line)) attr_lines.push_back(line);
  ASSERT_EQ(lines.size(), 25u);
  ASSERT_EQ(attr_lines.size(), 25u);
  for (size_t i = 0; i < 25; ++i) {
    EXPECT_EQ(lines[i].size(), 80u);
    EXPECT_EQ(attr_lines[i].size(), 160u);
  }
  EXPECT_EQ(lines[1].substr(0, 5), "  Hi ");
  EXPECT_EQ(attr_lines[1].substr(0, 10), "0707" "1F1F" "07");
}

}  // namespace
