/*
 * Presses and releases keys on the emulated keyboard and checks the codes at the data port, the
 * characters the console receives and the shift flags. A key change raises the keyboard interrupt
 * once for each code byte; the hooked handler records the byte and hands it to the BIOS handler,
 * which fills the console's key buffer. The fixture powers the machine on, clears the record and
 * saves the BIOS handler before a test may hook its own. Handlers and tests share the one record,
 * so tests clear it between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "held_keys.h"
#include "platform/machine.h"
#include "platform/scan_codes.h"
#include "platform/vga.h"

namespace {

namespace scan = pc::scan;
using namespace vek2_test;  // KeyDown, KeyUp, ReleaseAll, KeyIsDown, KeyId, Extended

// A hooked interrupt 9 that keeps each code it was called for, and hands
// it on to the BIOS as a well-behaved program does.
std::vector<uint8_t> codes;
// Has to be saved before Hook replaces the vector: read afterwards it would be Recording itself,
// which would then call itself without end.
pc::InterruptHandler bios_handler = nullptr;
void Recording() {
  codes.push_back(pc::InPortB(pc::kKeyboardData));
  if (bios_handler) bios_handler();
}

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PowerOnHeadless();
    codes.clear();
    bios_handler = pc::GetIntVec(pc::kKeyboardInterrupt);
  }
  void TearDown() override { pc::PowerOff(); }
  static void Hook() { pc::SetIntVec(pc::kKeyboardInterrupt, Recording); }
  // Empties the key buffer. A key without a character of its own comes out as two: kKeyExtended,
  // then its code.
  static std::string Typed() {
    std::string typed;
    while (pc::console::KeyPressed()) typed += pc::console::ReadKey();
    return typed;
  }
};

TEST_F(KeyboardTest, EachKeySendsItsMakeAndBreakCodesOneInterruptACode) {
  const struct {
    KeyId key;
    std::vector<uint8_t> make;
    // A break code is the make code with bit 7 set, so 0x1E becomes 0x9E. The 0xE0 before an
    // extended key's code is the same for both.
    std::vector<uint8_t> brk;
  } cases[] = {
      {scan::kA, {0x1E}, {0x9E}},
      {scan::kEscape, {0x01}, {0x81}},
      {scan::kLeftShift, {0x2A}, {0xAA}},
      {scan::kF12, {0x58}, {0xD8}},
      {scan::kUp, {0x48}, {0xC8}},                        // keypad 8
      {Extended(scan::kUp), {0xE0, 0x48}, {0xE0, 0xC8}},  // the grey arrow
      {Extended(scan::kCtrl), {0xE0, 0x1D}, {0xE0, 0x9D}},
      {Extended(scan::kEnter), {0xE0, 0x1C}, {0xE0, 0x9C}},
      {Extended(scan::kDelete), {0xE0, 0x53}, {0xE0, 0xD3}},
  };
  Hook();
  for (const auto& c : cases) {
    codes.clear();
    KeyDown(c.key);
    EXPECT_EQ(codes, c.make) << "key " << c.key;
    EXPECT_EQ(pc::InPortB(pc::kKeyboardData), c.make.back());  // the port keeps the last code
    codes.clear();
    KeyUp(c.key);
    EXPECT_EQ(codes, c.brk) << "key " << c.key;
  }
}

TEST_F(KeyboardTest, HeldKeysRepeatTheirMakeCodeAndGoUpOnceAndAllGoUpWhenTheFocusIsLost) {
  Hook();
  KeyDown(Extended(scan::kLeft));
  KeyDown(Extended(scan::kLeft));  // auto-repeat
  KeyDown(scan::kSpace);
  EXPECT_TRUE(KeyIsDown(Extended(scan::kLeft)));
  EXPECT_FALSE(KeyIsDown(scan::kLeft));  // the keypad's 4 is another key
  // The repeat sends the whole pair again, prefix included, and space adds its single 0x39.
  EXPECT_EQ(codes, (std::vector<uint8_t>{0xE0, 0x4B, 0xE0, 0x4B, 0x39}));
  codes.clear();
  KeyUp(scan::kSpace);
  KeyUp(scan::kSpace);  // already up: nothing
  EXPECT_EQ(codes, (std::vector<uint8_t>{0xB9}));
  codes.clear();
  ReleaseAll();
  // Only the grey arrow was still held, so only its break code is sent: 0x4B + 0x80 = 0xCB.
  EXPECT_EQ(codes, (std::vector<uint8_t>{0xE0, 0xCB}));
  EXPECT_FALSE(KeyIsDown(Extended(scan::kLeft)));
  codes.clear();
  ReleaseAll();
  EXPECT_TRUE(codes.empty());
}

// A handler that makes more keys arrive (here: by typing one itself) sees
// them only after it returned, one interrupt each.
int depth = 0, deepest = 0;
// Doesn't call the BIOS handler. If the B pressed inside it raised its interrupt at once, a second
// call would start within the first and deepest would reach 2.
void Nesting() {
  ++depth;
  deepest = std::max(deepest, depth);
  uint8_t code = pc::InPortB(pc::kKeyboardData);
  codes.push_back(code);
  // Only A's make code presses B, so the call for B's own code, 0x30, presses nothing and the
  // chain ends.
  if (code == 0x1E) KeyDown(scan::kB);
  --depth;
}

TEST_F(KeyboardTest, CodesArrivingDuringAHandlerWaitForItToReturn) {
  pc::SetIntVec(pc::kKeyboardInterrupt, Nesting);
  KeyDown(scan::kA);
  // B's code has been handled by the time the test's KeyDown returns, so nothing needs to run in
  // between.
  EXPECT_EQ(codes, (std::vector<uint8_t>{0x1E, 0x30}));
  EXPECT_EQ(deepest, 1);
}

TEST_F(KeyboardTest, WithoutAHandlerTheConsoleGetsNothing) {
  pc::SetIntVec(pc::kKeyboardInterrupt, nullptr);
  KeyDown(scan::kA);
  KeyUp(scan::kA);
  EXPECT_EQ(Typed(), "");
  // The port takes each code even when nothing handles the interrupt; 0x9E is A's break code.
  EXPECT_EQ(pc::InPortB(pc::kKeyboardData), 0x9E);
}

// What the BIOS types for keys pressed in order; "-X" lets X go up.
struct Stroke {
  KeyId key;
  bool down;
};
Stroke D(KeyId key) { return {key, true}; }
Stroke U(KeyId key) { return {key, false}; }

TEST_F(KeyboardTest, TheBiosTypesWhatAPcTypes) {
  // Built as a string because a plain char added to a literal such as "\x48" would move the
  // pointer instead of joining the two.
  const std::string ext(1, pc::console::kKeyExtended);
  const struct {
    const char* what;
    // A key without a U stays held to the end of its case. The second D of caps lock is therefore
    // an auto-repeat, which must not toggle the lock back.
    std::vector<Stroke> strokes;
    // Caps lock touches letters only, so 1 stays 1, and shift under caps lock gives a small a.
    // Keypad 5 types nothing without num lock, which leaves only the two characters of Down. With
    // num lock the keypad's Down types 2, while the grey Down is still an arrow.
    std::string typed;
  } cases[] = {
      {"a letter", {D(scan::kA), U(scan::kA)}, "a"},
      {"shift", {D(scan::kLeftShift), D(scan::kA), D(scan::k1), U(scan::kLeftShift), D(scan::kA)}, "A!a"},
      {"right shift", {D(scan::kRightShift), D(scan::kSlash)}, "?"},
      {"ctrl and letters", {D(scan::kCtrl), D(scan::kA), D(scan::kZ), D(scan::kY)}, "\x01\x1a\x19"},
      {"right ctrl", {D(Extended(scan::kCtrl)), D(scan::kC)}, "\x03"},
      {"caps lock", {D(scan::kCapsLock), U(scan::kCapsLock), D(scan::kA), D(scan::k1), D(scan::kLeftShift),
                     D(scan::kA)}, "A1a"},
      {"caps lock repeats toggle once", {D(scan::kCapsLock), D(scan::kCapsLock), D(scan::kB)}, "B"},
      {"enter, esc, tab, backspace", {D(scan::kEnter), D(scan::kEscape), D(scan::kTab), D(scan::kBackspace)},
       "\r\x1b\t\b"},
      {"grey arrows", {D(Extended(scan::kUp)), D(Extended(scan::kRight))}, ext + "\x48" + ext + "\x4d"},
      {"keypad arrows without num lock", {D(scan::kDown), D(scan::kKeypad5)}, ext + "\x50"},
      {"keypad digits with num lock", {D(scan::kNumLock), U(scan::kNumLock), D(scan::kDown), D(scan::kDelete),
                                       D(Extended(scan::kDown))}, "2." + ext + "\x50"},
      {"function keys", {D(scan::kF1), D(scan::kF10), D(scan::kF11), D(scan::kF12)},
       ext + "\x3b" + ext + "\x44" + ext + "\x85" + ext + "\x86"},
      {"paging keys", {D(Extended(scan::kPageUp)), D(Extended(scan::kPageDown)), D(Extended(scan::kHome)),
                       D(Extended(scan::kEnd)), D(Extended(scan::kInsert)), D(Extended(scan::kDelete))},
       ext + "\x49" + ext + "\x51" + ext + "\x47" + ext + "\x4f" + ext + "\x52" + ext + "\x53"},
      {"alt and a letter or digit", {D(scan::kAlt), D(scan::kX), D(scan::k1)}, ext + "\x2d" + ext + "\x78"},
      {"keypad enter and slash", {D(Extended(scan::kEnter)), D(Extended(scan::kSlash))}, "\r/"},
      {"extra shift codes of grey keys", {D(Extended(scan::kLeftShift)), D(scan::kA)}, "a"},
  };
  for (const auto& c : cases) {
    // Each case needs a new machine: several leave keys held or locks on, which would change what
    // the next case types.
    PowerOnHeadless();
    for (const Stroke& stroke : c.strokes) (stroke.down ? KeyDown : KeyUp)(stroke.key);
    EXPECT_EQ(Typed(), c.typed) << c.what;
  }
}

TEST_F(KeyboardTest, ShiftFlagsFollowTheModifiersAndTheLocks) {
  EXPECT_EQ(pc::BiosShiftFlags(), 0);
  KeyDown(scan::kRightShift);
  EXPECT_EQ(pc::BiosShiftFlags(), pc::kShiftRight);
  KeyDown(scan::kLeftShift);
  KeyDown(scan::kCtrl);
  KeyDown(Extended(scan::kAlt));
  EXPECT_EQ(pc::BiosShiftFlags(), pc::kShiftRight | pc::kShiftLeft | pc::kShiftCtrl | pc::kShiftAlt);
  // Both Ctrl keys share one flag, which may go out only when neither is held.
  KeyDown(Extended(scan::kCtrl));
  KeyUp(scan::kCtrl);  // the right one is still held
  KeyUp(scan::kRightShift);
  KeyUp(Extended(scan::kAlt));
  EXPECT_EQ(pc::BiosShiftFlags(), pc::kShiftLeft | pc::kShiftCtrl);
  // Left Shift and the right Ctrl are still held here, so both flags have to be cleared by their
  // release.
  ReleaseAll();
  EXPECT_EQ(pc::BiosShiftFlags(), 0);
  // Writing KeyId around the lock keys gives the list's elements one type, which a braced list in
  // a range for needs. The locks toggle on the press and stay on after the release, so all four
  // flags are set together at the end.
  for (KeyId lock : {KeyId{scan::kCapsLock}, KeyId{scan::kNumLock}, KeyId{scan::kScrollLock},
                     Extended(scan::kInsert)}) {
    KeyDown(lock);
    KeyUp(lock);
  }
  EXPECT_EQ(pc::BiosShiftFlags(), pc::kCapsLockOn | pc::kNumLockOn | pc::kScrollLockOn | pc::kInsertOn);
}

}  // namespace
