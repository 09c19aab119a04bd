/*
 * Exercises the machine's heap by taking and freeing blocks in arenas of chosen sizes and
 * comparing the free totals. Each test first powers the machine on through the fixture, which sets
 * the arena size, and TearDown powers it off. The expected figures rest on two rules: a block
 * takes whole units of 8 bytes, and the first hole that fits is used.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "headless.h"
#include "platform/heap.h"

namespace {

class HeapTest : public ::testing::Test {
 protected:
  void PowerOnWithHeap(uint32_t size) {
    pc::MachineConfig config = HeadlessConfig();
    config.heap_size = size;
    pc::PowerOn(config);
  }
  void TearDown() override { pc::PowerOff(); }
};

TEST_F(HeapTest, TheWholeArenaIsFreeAtPowerOn) {
  PowerOnWithHeap(pc::kDefaultHeapSize);
  EXPECT_EQ(pc::MemAvail(), 655360u);
  EXPECT_EQ(pc::MaxAvail(), 655360u);
}

TEST_F(HeapTest, BlocksAreHandedOutUntilTheArenaIsFull) {
  PowerOnWithHeap(pc::kDefaultHeapSize);
  std::vector<void*> pages;
  // Ten blocks of 64000 fit in 655360 bytes; the eleventh call returns null, which ends the loop
  // with 15360 bytes left.
  while (void* page = pc::GetMem(64000)) {
    std::memset(page, 0xAB, 64000);  // a real block: writable, and ASan agrees
    pages.push_back(page);
  }
  EXPECT_EQ(pages.size(), 10u);
  EXPECT_EQ(pc::MemAvail(), 655360u - 640000u);
  EXPECT_NE(pc::GetMem(15360), nullptr);  // what is left still serves a smaller block
  EXPECT_EQ(pc::MemAvail(), 0u);
  EXPECT_EQ(pc::GetMem(1), nullptr);
}

TEST_F(HeapTest, RefusesBlocksOverTheLimitOrPastWhatIsFree) {
  PowerOnWithHeap(100000);
  // Refused though 100000 bytes are free: one block may have 65535 bytes at most.
  EXPECT_EQ(pc::GetMem(65536), nullptr);
  EXPECT_NE(pc::GetMem(65535), nullptr);
  EXPECT_EQ(pc::GetMem(40000), nullptr);  // only 34464 bytes are left
  EXPECT_EQ(pc::MemAvail(), 100000u - 65536u);  // blocks are whole units of 8 bytes
}

TEST_F(HeapTest, LargestBlockAfterFragmentation) {
  PowerOnWithHeap(8000);
  void* a = pc::GetMem(1000);
  void* b = pc::GetMem(2000);
  void* c = pc::GetMem(1000);
  ASSERT_TRUE(a && b && c);
  pc::FreeMem(b, 2000);
  // Free: 2000 in the middle and 4000 at the end; the largest is not the sum.
  EXPECT_EQ(pc::MemAvail(), 6000u);
  EXPECT_EQ(pc::MaxAvail(), 4000u);
  EXPECT_EQ(pc::GetMem(2000), b);  // first fit takes the hole
}

TEST_F(HeapTest, FreedNeighboursMerge) {
  PowerOnWithHeap(3000);
  void* a = pc::GetMem(1000);
  void* b = pc::GetMem(1000);
  void* c = pc::GetMem(1000);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(pc::MaxAvail(), 0u);
  pc::FreeMem(a, 1000);
  pc::FreeMem(c, 1000);
  // While b lies between them the two holes can't join, so 2000 bytes are free but the largest
  // block is 1000.
  EXPECT_EQ(pc::MaxAvail(), 1000u);
  pc::FreeMem(b, 1000);  // joins both neighbours into one block
  EXPECT_EQ(pc::MaxAvail(), 3000u);
  EXPECT_EQ(pc::GetMem(3000), a);
}

TEST_F(HeapTest, FreeingABlockTwiceLeavesTheHeapAlone) {
  PowerOnWithHeap(4000);
  void* a = pc::GetMem(1000);
  pc::FreeMem(a, 1000);
  // Must not count the same 1000 bytes as free twice.
  pc::FreeMem(a, 1000);
  EXPECT_EQ(pc::MemAvail(), 4000u);
  EXPECT_NE(pc::GetMem(4000), nullptr);
}

TEST_F(HeapTest, PowerOnGivesAFreshArenaOfTheConfiguredSize) {
  PowerOnWithHeap(5000);
  ASSERT_NE(pc::GetMem(2000), nullptr);
  // No PowerOff comes first: the new arena must not miss the 2000 bytes taken from the old one.
  PowerOnWithHeap(4000);
  EXPECT_EQ(pc::MemAvail(), 4000u);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(HeapTest, TouchingMemoryOutsideABlockIsCaught) {
  PowerOnWithHeap(4096);
  // The block takes 104 bytes after rounding, yet byte 100 must already be poisoned. The volatile
  // pointer keeps the compiler from dropping the writes.
  auto* block = static_cast<volatile uint8_t*>(pc::GetMem(100));
  block[99] = 1;
  EXPECT_DEATH(block[100] = 1, "use-after-poison");
  pc::FreeMem(const_cast<uint8_t*>(block), 100);
  EXPECT_DEATH(block[0] = 1, "use-after-poison");
}
#endif

}  // namespace
