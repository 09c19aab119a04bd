/*
 * Takes an input script from text to the running machine. ParseScript turns each line into a
 * Command or names the first bad line, ScriptPlayer spends the commands tick by tick on a
 * ScriptActions, and the machine tests power on with a script and watch the keys, the mouse and
 * close requests. There the test drives the script itself: mouse reads and key tests each advance
 * it by a tick, so the order and number of these calls decide what has happened so far. The parser
 * and player tests need no machine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "platform/console.h"
#include "platform/input/script.h"
#include "platform/input/script_player.h"
#include "platform/keyboard.h"
#include "platform/keyboard_controller.h"
#include "platform/scan_codes.h"
#include "platform/mouse.h"

namespace {

using pc::input::Command;
using pc::input::Op;
using pc::input::ParseScript;
using pc::input::ScriptPlayer;
using pc::input::TickResult;

TEST(ScriptParserTest, ReadsEveryCommand) {
  struct Case {
    const char* line;
    Op op;
    // The meaning of a and b hangs on the op: a position or a distance uses both, a button is 0
    // left, 1 right, 2 middle, idle holds its tick count and key its character code. What an op
    // doesn't use is expected to be 0.
    int a;
    int b;
    const char* file;
  };
  const Case cases[] = {
      {"move 319 199", Op::move, 319, 199, ""},
      {"mickeys -7 12", Op::mickeys, -7, 12, ""},
      {"press left", Op::press, 0, 0, ""},
      {"press right", Op::press, 1, 0, ""},
      {"release middle", Op::release, 2, 0, ""},
      {"idle 25", Op::idle, 25, 0, ""},
      {"key q", Op::key, 'q', 0, ""},
      {"key enter", Op::key, 13, 0, ""},
      {"key esc", Op::key, 27, 0, ""},
      {"key space", Op::key, ' ', 0, ""},
      {"key #", Op::key, '#', 0, ""},
      {"close", Op::close, 0, 0, ""},
      {"snap out/first.png", Op::snap, 0, 0, "out/first.png"},
      {"raw screen.raw", Op::raw, 0, 0, "screen.raw"},
      {"  \tmove 1 2   # to the corner", Op::move, 1, 2, ""},
  };
  for (const Case& c : cases) {
    auto parse = ParseScript(c.line);
    // These two have to be ASSERTs: commands[0] below must not be reached when the parse failed
    // and left the vector empty.
    ASSERT_EQ(parse.bad_line, 0) << c.line << ": " << parse.problem;
    ASSERT_EQ(parse.commands.size(), 1u) << c.line;
    const Command& command = parse.commands[0];
    EXPECT_EQ(command.op, c.op) << c.line;
    EXPECT_EQ(command.a, c.a) << c.line;
    EXPECT_EQ(command.b, c.b) << c.line;
    EXPECT_EQ(command.file, c.file) << c.line;
  }
}

TEST(ScriptParserTest, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  auto parse = ParseScript("# a comment\n\n   \nmove 1 1\r\n# another\nidle 2 # trailing\n");
  ASSERT_EQ(parse.bad_line, 0);
  ASSERT_EQ(parse.commands.size(), 2u);
  EXPECT_EQ(parse.commands[0].line, 4);
  EXPECT_EQ(parse.commands[1].line, 6);
}

TEST(ScriptParserTest, NamesTheFirstBadLine) {
  const struct {
    const char* script;
    int line;
  } cases[] = {
      {"jump 1 2", 1},
      {"move 1 2\nmove 320 0", 2},           // off the screen
      {"move 1", 1},
      {"move 1 2 3", 1},
      {"move a b", 1},
      {"move 1.5 2", 1},
      {"mickeys 40000 0", 1},
      {"press thumb", 1},
      {"release", 1},
      {"idle -1", 1},
      {"idle", 1},
      {"key", 1},
      {"key ab", 1},
      {"key enter esc", 1},
      {"close now", 1},
      {"snap", 1},
      {"raw a b", 1},
      {"# fine\n\nidle 1\nMOVE 1 1\nbad", 4},  // commands are lower case
  };
  for (const auto& c : cases) {
    auto parse = ParseScript(c.script);
    EXPECT_EQ(parse.bad_line, c.line) << c.script;
    EXPECT_FALSE(parse.problem.empty()) << c.script;
    // One bad line discards the whole script: in the second case "move 1 2" is good, yet no
    // command comes back.
    EXPECT_TRUE(parse.commands.empty()) << c.script;
  }
}

TEST(ScriptParserTest, ReadsKeysByNameOrCharacter) {
  using pc::devices::Extended;
  namespace scan = pc::scan;
  const struct {
    const char* line;
    Op op;
    // The scan code, with Extended() for keys such as the arrows; 0 when no key types the
    // character.
    uint16_t key;
    // Whether typing the character needs shift. It belongs to key commands: "down Z" names just
    // the key and leaves it false.
    bool shift;
    int a;  // what a key command types
  } cases[] = {
      {"key a", Op::key, scan::kA, false, 'a'},
      {"key A", Op::key, scan::kA, true, 'A'},
      {"key ?", Op::key, scan::kSlash, true, '?'},
      {"key tab", Op::key, scan::kTab, false, 9},
      {"key backspace", Op::key, scan::kBackspace, false, 8},
      {"key up", Op::key, Extended(scan::kUp), false, 0},
      {"key pgdn", Op::key, Extended(scan::kPageDown), false, 0},
      {"key del", Op::key, Extended(scan::kDelete), false, 0},
      {"key f1", Op::key, scan::kF1, false, 0},
      {"key f12", Op::key, scan::kF12, false, 0},
      {"key \xe9", Op::key, 0, false, 0xE9},  // no key types it
      {"down right", Op::key_down, Extended(scan::kRight), false, 0},
      {"down lshift", Op::key_down, scan::kLeftShift, false, 0},
      {"down rshift", Op::key_down, scan::kRightShift, false, 0},
      {"down lctrl", Op::key_down, scan::kCtrl, false, 0},
      {"down alt", Op::key_down, scan::kAlt, false, 0},
      {"down Z", Op::key_down, scan::kZ, false, 0},  // the key, whatever the case
      {"down #", Op::key_down, 0x04, false, 0},
      {"down esc", Op::key_down, scan::kEscape, false, 0},
  };
  for (const auto& c : cases) {
    auto parse = ParseScript(c.line);
    ASSERT_EQ(parse.bad_line, 0) << c.line << ": " << parse.problem;
    ASSERT_EQ(parse.commands.size(), 1u) << c.line;
    const Command& command = parse.commands[0];
    EXPECT_EQ(command.op, c.op) << c.line;
    EXPECT_EQ(command.key, c.key) << c.line;
    EXPECT_EQ(command.shift, c.shift) << c.line;
    // Only a key command types a character; for the down commands the table's 0 is a filler and
    // isn't compared.
    if (c.op == Op::key) {
      EXPECT_EQ(command.a, c.a) << c.line;
    }
  }
  // The first word is the command and the second the arrow key. The down line has to come first,
  // as releasing a key that isn't held is a bad line.
  auto up = ParseScript("down up\nup up\n");
  ASSERT_EQ(up.bad_line, 0) << up.problem;
  EXPECT_EQ(up.commands[1].op, Op::key_up);
  // '#' as the key of each key command is the key, not a comment; a '#'
  // after it still starts one.
  auto hash = ParseScript("key #\ndown #\nup # # the key Shift+3 types\n");
  ASSERT_EQ(hash.bad_line, 0) << hash.problem;
  ASSERT_EQ(hash.commands.size(), 3u);
  const Op ops[] = {Op::key, Op::key_down, Op::key_up};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(hash.commands[i].op, ops[i]) << i;
    EXPECT_EQ(hash.commands[i].key, 0x04) << i;
  }
}

TEST(ScriptParserTest, NamesTheBadKeyLine) {
  const struct {
    const char* script;
    int line;
  } cases[] = {
      {"idle 1\nkey f13", 2},
      {"key shift", 1},
      {"down", 1},
      {"down a b", 1},
      {"idle 1\nidle 1\ndown nokey", 3},
      {"down \xe9", 1},  // no key to hold
      {"up a", 1},       // not down
      {"down a\nup a\nup a", 3},
      {"down lshift\nup rshift", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseScript(c.script).bad_line, c.line) << c.script;
  }
}

TEST(ScriptParserTest, NeverFailsOnArbitraryBytes) {
  std::string junk;
  // 7919 is odd, so the products run through all 256 byte values before repeating, and 4096 bytes
  // hold each of them 16 times, zero bytes included.
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
  auto parse = ParseScript(junk);
  EXPECT_GT(parse.bad_line, 0);
  // The length of 12 is needed: without it the string would end at the zero byte and leave "idle
  // 1", which is a good script.
  EXPECT_TRUE(ParseScript(std::string("idle 1\0key x", 12)).bad_line > 0);
}

// Records what the player does, tick by tick.
class Log final : public pc::input::ScriptActions {
 public:
  // One entry for each action, in the order of the calls, so a test can compare order as well as
  // content.
  std::vector<std::string> events;
  void MoveTo(int x, int y) override { events.push_back("move " + std::to_string(x) + " " + std::to_string(y)); }
  void Mickeys(int dx, int dy) override {
    events.push_back("mickeys " + std::to_string(dx) + " " + std::to_string(dy));
  }
  void Button(int button, bool down) override {
    events.push_back(std::string(down ? "press " : "release ") + std::to_string(button));
  }
  // Key and shift are left out of the entry; the parser tests check those.
  void KeyStroke(char character, uint16_t, bool) override { events.push_back(std::string("key ") + character); }
  void KeyDown(uint16_t key) override { events.push_back("down " + std::to_string(key)); }
  void KeyUp(uint16_t key) override { events.push_back("up " + std::to_string(key)); }
  void Close() override { events.push_back("close"); }
  void PadButton(int button, bool down) override {
    events.push_back(std::string(down ? "paddown " : "padup ") + std::to_string(button));
  }
  void PadTap(int button) override { events.push_back("pad " + std::to_string(button)); }
  void PadAxis(int axis, int value) override {
    events.push_back("axis " + std::to_string(axis) + " " + std::to_string(value));
  }
  void Snap(const std::string& file) override { events.push_back("snap " + file); }
  void Raw(const std::string& file) override { events.push_back("raw " + file); }
};

TEST(ScriptPlayerTest, RunsInstantCommandsBeforeTheStepOfEachTick) {
  // Snap and raw take no tick of their own. A tick runs those that are next and then one step: a
  // move, a key or one tick of an idle. So "raw b" and "snap c" share a tick with the first half
  // of "idle 2", while "snap d" waits for the tick of "key x".
  ScriptPlayer player(ParseScript("snap a\nmove 5 5\nraw b\nsnap c\nidle 2\nsnap d\nkey x\nsnap e\n").commands);
  Log log;
  const std::vector<std::vector<std::string>> ticks = {
      {"snap a", "move 5 5"},
      {"raw b", "snap c"},  // first idle tick
      {},                   // second idle tick
      {"snap d", "key x"},
      {"snap e"},           // then nothing is left
  };
  // The last tick still runs "snap e" although it reports the end.
  const TickResult results[] = {TickResult::stepped, TickResult::idled, TickResult::idled, TickResult::stepped,
                                TickResult::ended};
  for (size_t i = 0; i < ticks.size(); ++i) {
    // Without this the events of earlier ticks would be compared again.
    log.events.clear();
    EXPECT_EQ(player.Tick(log), results[i]) << "tick " << i;
    EXPECT_EQ(log.events, ticks[i]) << "tick " << i;
  }
  EXPECT_TRUE(player.AtEnd());
  // Ticking past the end is allowed and gives the same answer again.
  EXPECT_EQ(player.Tick(log), TickResult::ended);
}

TEST(ScriptPlayerTest, AtEndOnlyWhenNoStepIsLeft) {
  // After two ticks "snap x" has not run yet, but neither it nor "idle 0" needs a step. AtEnd
  // therefore means that no step is left, not that every command has been carried out.
  ScriptPlayer player(ParseScript("idle 2\nsnap x\nidle 0\n").commands);
  Log log;
  EXPECT_FALSE(player.AtEnd());
  player.Tick(log);
  EXPECT_FALSE(player.AtEnd());  // one idle tick still to come
  player.Tick(log);
  EXPECT_TRUE(player.AtEnd());   // only an instant command and an empty idle
}

// Each test powers on with its own script, so the fixture has no SetUp. TearDown powers the
// machine off also after a failed ASSERT, which keeps one test's state out of the next.
class ScriptOnTheMachineTest : public ::testing::Test {
 protected:
  void TearDown() override { pc::PowerOff(); }
  // Called for its side effect, one tick of the script; the motion it returns is dropped.
  static void ReadMotion() {
    pc::MouseRegisters regs;
    regs.AX = pc::kMouseMotion;
    pc::MouseInterrupt(regs);
  }
};

TEST_F(ScriptOnTheMachineTest, TheEndOfTheScriptIsReportedAsACloseAtTheNextMouseRead) {
  // The mouse read takes the move and the key test takes "key a", so the script is used up before
  // the first check for a close.
  PowerOnHeadless("move 1 1\nkey a\n");
  ReadMotion();
  EXPECT_TRUE(pc::console::KeyPressed());
  EXPECT_FALSE(pc::CloseRequested());
  EXPECT_EQ(pc::console::ReadKey(), 'a');
  EXPECT_FALSE(pc::console::KeyPressed());  // a key test after the end just sees no key
  EXPECT_FALSE(pc::CloseRequested());
  ReadMotion();
  EXPECT_TRUE(pc::CloseRequested());
}

TEST_F(ScriptOnTheMachineTest, EveryKeyTestIsATickAlsoWhileKeysWait) {
  PowerOnHeadless("key a\nkey b\nkey c\n");
  EXPECT_TRUE(pc::console::KeyPressed());
  EXPECT_TRUE(pc::console::KeyPressed());  // takes "key b" though "a" still waits
  EXPECT_EQ(pc::console::ReadKey(), 'a');
  EXPECT_EQ(pc::console::ReadKey(), 'b');
  EXPECT_EQ(pc::console::ReadKey(), 'c');  // reading with none waiting ticks until one comes
}

TEST_F(ScriptOnTheMachineTest, HeldKeysGoDownAndUpAtTheirTicks) {
  PowerOnHeadless("down right\nidle 1\nup right\n");
  using pc::devices::Extended;
  auto KeyIsDown = [](pc::devices::KeyId key) { return pc::TheMachine().keyboard_controller.IsDown(key); };
  // Power-on alone runs no step; the key goes down with the first tick.
  EXPECT_FALSE(KeyIsDown(Extended(pc::scan::kRight)));
  EXPECT_TRUE(pc::console::KeyPressed());  // the arrow typed 0 and 77
  EXPECT_TRUE(KeyIsDown(Extended(pc::scan::kRight)));
  // The result doesn't matter here, the call just spends the tick of "idle 1"; the next one takes
  // "up right".
  pc::console::KeyPressed();
  EXPECT_TRUE(KeyIsDown(Extended(pc::scan::kRight)));
  pc::console::KeyPressed();
  EXPECT_FALSE(KeyIsDown(Extended(pc::scan::kRight)));
  EXPECT_EQ(pc::console::ReadKey(), pc::console::kKeyExtended);
  EXPECT_EQ(pc::console::ReadKey(), pc::console::kKeyRight);
}

TEST_F(ScriptOnTheMachineTest, KeysTypeWhatThePcTypesUnderTheHeldModifiers) {
  PowerOnHeadless("key A\nkey a\ndown lshift\nkey a\nkey 1\nup lshift\ndown lctrl\nkey z\nup lctrl\nkey f11\n");
  std::string typed;
  // Ten commands of one tick each: everything is typed before the loop below starts to empty the
  // buffer.
  for (int tick = 0; tick < 10; ++tick) pc::console::KeyPressed();
  while (pc::console::KeyPressed()) typed += pc::console::ReadKey();
  // Held shift turns a and 1 into "A" and "!", held control turns z into 1Ah, and F11 types two
  // characters. The extended code is added as a char, so it counts even as a zero.
  EXPECT_EQ(typed, std::string("AaA!\x1a") + pc::console::kKeyExtended + pc::console::kKeyF11);
  EXPECT_EQ(pc::BiosShiftFlags(), 0);  // "key A" let its shift go again
}

TEST_F(ScriptOnTheMachineTest, CloseCommandClosesTheWindow) {
  // The "idle 5" keeps the script from ending, so the close seen at the second read can only come
  // from the command.
  PowerOnHeadless("idle 1\nclose\nidle 5\n");
  ReadMotion();
  EXPECT_FALSE(pc::CloseRequested());
  ReadMotion();
  EXPECT_TRUE(pc::CloseRequested());
}

TEST_F(ScriptOnTheMachineTest, AClosedWindowCanBeTakenBackButTheEndOfTheScriptCant) {
  // The four mouse reads below take the close, the idle, the second close and then the end of the
  // script.
  PowerOnHeadless("close\nidle 1\nclose\n");
  ReadMotion();
  ASSERT_TRUE(pc::CloseRequested());
  EXPECT_TRUE(pc::DismissClose());
  EXPECT_FALSE(pc::CloseRequested());
  ReadMotion();
  EXPECT_FALSE(pc::CloseRequested());
  ReadMotion();
  EXPECT_TRUE(pc::CloseRequested());  // the next close is a request of its own
  EXPECT_TRUE(pc::DismissClose());
  ReadMotion();  // the script has run out
  ASSERT_TRUE(pc::CloseRequested());
  // The refusal also leaves the request standing, as the next line checks.
  EXPECT_FALSE(pc::DismissClose());
  EXPECT_TRUE(pc::CloseRequested());
}

TEST_F(ScriptOnTheMachineTest, WithoutAScriptAHeadlessMouseReadSeesAClosedWindow) {
  PowerOnHeadless();
  // No script behaves like one that has run out: neither power-on nor a key test asks for a close,
  // the first mouse read does.
  EXPECT_FALSE(pc::CloseRequested());
  EXPECT_FALSE(pc::console::KeyPressed());
  ReadMotion();
  EXPECT_TRUE(pc::CloseRequested());
}

TEST_F(ScriptOnTheMachineTest, ReadKeyWaitsThroughIdleTicksAndAnswersEscapeWhenNoKeyCanCome) {
  PowerOnHeadless("idle 3\nkey enter\n");
  // One call spends the three idle ticks and the tick of the key.
  EXPECT_EQ(pc::console::ReadKey(), 13);
  // With the script at its end a wait would never finish, so the read answers escape instead.
  EXPECT_EQ(pc::console::ReadKey(), 27);
}

TEST_F(ScriptOnTheMachineTest, ABadLineEndsThePowerOnWithStatusOne) {
  testing::internal::CaptureStderr();
  try {
    PowerOnHeadless("idle 1\n\nwiggle\n");
    FAIL() << "a bad script was accepted";
  } catch (const pc::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("line 3"), std::string::npos) << message;
}

}  // namespace
