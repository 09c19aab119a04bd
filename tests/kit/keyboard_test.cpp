/*
 * Feeds key presses and releases to the machine and checks what the kit's keyboard handler makes
 * of them: held flags, presses that count once, and keys passed on to the BIOS and console. The
 * fixture powers on a fresh machine for each test and installs the handler on top of the BIOS one.
 */
#include "kit/keyboard.h"

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "held_keys.h"
#include "platform/machine.h"

namespace {

namespace scan = pc::scan;
using namespace vek2_test;  // KeyDown, KeyUp, ReleaseAll, KeyId, Extended

class KitKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit_test::PowerOnHeadless();
    // Read before the install replaces the vector, so that a test can check that removal restores
    // exactly this handler.
    bios = pc::GetIntVec(pc::kKeyboardInterrupt);
    VekInstallKeyboard();
  }
  void TearDown() override {
    // Also runs after a test that has already removed the handler, so a second removal must do no
    // harm.
    VekRemoveKeyboard();
    pc::PowerOff();
  }
  pc::InterruptHandler bios = nullptr;
};

TEST_F(KitKeyboardTest, FlagsFollowPressReleaseAndFocusLoss) {
  KeyDown(Extended(scan::kRight));
  KeyDown(scan::kSpace);
  EXPECT_TRUE(HeldKeys[scan::kRight]);  // the grey arrow by its keypad code
  EXPECT_TRUE(VekKeyHeld(scan::kSpace));
  EXPECT_FALSE(VekKeyHeld(scan::kLeft));
  KeyUp(scan::kSpace);
  EXPECT_FALSE(VekKeyHeld(scan::kSpace));
  EXPECT_TRUE(VekKeyHeld(scan::kRight));
  ReleaseAll();
  EXPECT_FALSE(VekKeyHeld(scan::kRight));
  EXPECT_FALSE(VekKeyHeld(200));  // no such code
}

TEST_F(KitKeyboardTest, APressCountsOnceUntilAskedAndAutoRepeatIsNoNewPress) {
  KeyDown(scan::kZ);
  KeyDown(scan::kZ);  // auto-repeat
  EXPECT_TRUE(VekKeyPressed(scan::kZ));
  EXPECT_FALSE(VekKeyPressed(scan::kZ));
  KeyDown(scan::kZ);
  EXPECT_FALSE(VekKeyPressed(scan::kZ));
  KeyUp(scan::kZ);
  KeyDown(scan::kZ);
  KeyUp(scan::kZ);  // a tap between two looks still counts
  EXPECT_TRUE(VekKeyPressed(scan::kZ));
  EXPECT_FALSE(VekKeyHeld(scan::kZ));
}

TEST_F(KitKeyboardTest, TheConsoleAndTheShiftFlagsStillSeeTheKeys) {
  KeyDown(scan::kLeftShift);
  KeyDown(scan::kQ);
  EXPECT_EQ(pc::BiosShiftFlags(), pc::kShiftLeft);
  EXPECT_TRUE(pc::console::KeyPressed());
  // A capital, because left shift is still down when Q is pressed.
  EXPECT_EQ(pc::console::ReadKey(), 'Q');
  // The extra shift codes that grey keys send are no shift key.
  KeyUp(scan::kLeftShift);
  // The real shift is released first, so a held flag here could come only from the extended code.
  KeyDown(Extended(scan::kLeftShift));
  EXPECT_FALSE(VekKeyHeld(scan::kLeftShift));
}

TEST_F(KitKeyboardTest, RemovingPutsTheBiosBackAndInstallingTwiceIsOnce) {
  // A second install must not take the kit's own handler for the BIOS one, or the single removal
  // below would not bring bios back.
  VekInstallKeyboard();
  KeyDown(scan::kA);
  VekRemoveKeyboard();
  EXPECT_EQ(pc::GetIntVec(pc::kKeyboardInterrupt), bios);
  // A is still down at removal, so its flag has to be cleared without a release.
  EXPECT_FALSE(VekKeyHeld(scan::kA));
  KeyUp(scan::kA);
  KeyDown(scan::kB);
  EXPECT_FALSE(VekKeyHeld(scan::kB));
  std::string typed;
  while (pc::console::KeyPressed()) typed += pc::console::ReadKey();
  EXPECT_EQ(typed, "ab");  // each key typed once, not once a handler
}

}  // namespace
