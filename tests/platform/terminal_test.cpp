#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/signals.h"
#include "platform/terminal.h"

namespace {

using pc::devices::Terminal;

std::string Captured(bool ansi, void (*steps)(Terminal&), int columns = 80) {
  Terminal terminal;
  terminal.Reset(ansi, columns);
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

TEST(TerminalTest, TheDefaultColoursAreTheTerminalsOwnAndOnlyOthersAreSet) {
  std::string out = Captured(true, [](Terminal& t) {
    t.Clear(0x07);     // light grey on black: whatever the user's theme is
    t.Put('a', 0x07);
    t.Put('b', 0x4E);  // yellow on red, as asked
    t.Put('c', 0x07);  // back to the terminal's own
    t.Restore();       // already its own: nothing more
  });
  EXPECT_EQ(out, "\x1b[0m\x1b[2J\x1b[H" "a" "\x1b[0;93;41mb" "\x1b[0mc");
}

TEST(TerminalTest, ARowPaddedToItsEndIsCutAtANarrowTerminalsEdgeAndTextStillWraps) {
  std::string out = Captured(
      true,
      [](Terminal& t) {
        for (int i = 0; i < 80; ++i) t.Put(' ', 0x1F);  // the report bar
        t.MoveTo(1, 1, 2);
        for (char c : std::string(" VEK2 -> I/O Error")) t.Put(c, 0x1F);
        t.MoveTo(1, 3, 1);
        for (int i = 0; i < 70; ++i) t.Put('x', 0x07);  // a long message: the terminal wraps it
        t.Put('\n', 0x07);
        for (int i = 0; i < 65; ++i) t.Put(' ', 0x1F);
        t.Put('y', 0x1F);  // text after the spaces: they are written after all
      },
      60);
  EXPECT_EQ(out, "\x1b[0;97;44m" + std::string(60, ' ') + "\x1b[1;1H VEK2 -> I/O Error" + "\x1b[3;1H\x1b[0m" +
                     std::string(70, 'x') + "\n\x1b[0;97;44m" + std::string(65, ' ') + "y");
}

// Runs steps in a child whose standard output is a pipe, and gives back
// what it wrote and how it ended.
std::string InChild(void (*steps)(), int& status) {
  int pipe_ends[2];
  EXPECT_EQ(::pipe(pipe_ends), 0);
  std::fflush(stdout);
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe_ends[1], STDOUT_FILENO);
    ::close(pipe_ends[0]);
    steps();
    std::fflush(stdout);
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string out;
  char buffer[256];
  ssize_t got;
  while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
  ::close(pipe_ends[0]);
  ::waitpid(child, &status, 0);
  return out;
}

int signal_to_raise = 0;

TEST(TerminalTest, ASignalThatEndsTheProgramGivesTheTerminalItsColoursBack) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    signal_to_raise = signal_number;
    int status = 0;
    std::string out = InChild(
        [] {
          Terminal terminal;
          terminal.Reset(true, 80);
          terminal.Put('a', 0x1F);
          terminal.Flush();
          ::raise(signal_to_raise);
        },
        status);
    EXPECT_EQ(out, "\x1b[0;97;44ma\x1b[0m") << strsignal(signal_number);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << strsignal(signal_number);
  }
}

TEST(TerminalTest, WhileAWindowIsOpenAnInterruptClosesItAndASecondOneEndsTheProgram) {
  int status = 0;
  std::string out = InChild(
      [] {
        Terminal terminal;
        terminal.Reset(true, 80);
        terminal.Put('a', 0x1F);
        terminal.Flush();
        pc::SignalsCloseWindow(true);
        ::raise(SIGINT);
        std::printf(pc::TakeCloseSignal() ? "[closed]" : "[not closed]");
        std::fflush(stdout);
        ::raise(SIGINT);  // asks again
        ::raise(SIGINT);  // before the machine took that: ends it
      },
      status);
  EXPECT_EQ(out, "\x1b[0;97;44ma[closed]\x1b[0m");
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
}

}  // namespace
