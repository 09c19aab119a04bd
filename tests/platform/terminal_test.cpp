#include <gtest/gtest.h>

#include <string>

#include "platform/terminal.h"

namespace {

using pc::devices::Terminal;

std::string Captured(bool ansi, void (*steps)(Terminal&)) {
  Terminal terminal;
  terminal.Reset(ansi);
  testing::internal::CaptureStdout();
  steps(terminal);
  terminal.Flush();
  return testing::internal::GetCapturedStdout();
}

TEST(TerminalTest, OnATerminalColoursClearAndMovesBecomeAnsiSequences) {
  std::string out = Captured(true, [](Terminal& t) {
    t.Clear(0x1F);     // white on blue
    t.Put('a', 0x1F);
    t.Put('b', 0x1F);  // same colours: no new sequence
    t.MoveTo(5, 3, 1);
    t.Put('c', 0x06);  // brown on black
    t.Put('d', 0x4E);  // yellow on red
    t.Restore();
  });
  EXPECT_EQ(out,
            "\x1b[0;97;44m\x1b[2J\x1b[H"
            "ab"
            "\x1b[3;5H"
            "\x1b[0;33;40mc"
            "\x1b[0;93;41md"
            "\x1b[0m");
}

TEST(TerminalTest, PipedOnlyTheTextIsWrittenLineEndsForMovesDownAndTheBellStill) {
  std::string out = Captured(false, [](Terminal& t) {
    t.Clear(0x1F);
    t.Put('a', 0x1F);
    t.MoveTo(5, 3, 1);  // two rows down: two line ends
    t.MoveTo(1, 2, 3);  // back up at a line start: nothing
    t.Put('b', 0x07);
    t.MoveTo(1, 1, 2);  // back up after text: a fresh line
    t.Put('\n', 0x07);
    t.Bell();
    t.Restore();
  });
  EXPECT_EQ(out, "a\n\nb\n\n\a");
}

}  // namespace
