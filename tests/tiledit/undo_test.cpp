// Undo and redo of the map's changes, on a small map with tiles on the heap.
#include "tiledit/undo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/heap.h"
#include "tiledit/tilemap.h"
#include "tiledit_fixture.h"

namespace {

class UndoTest : public tiledit_test::EditorUnitTest {
 public:
  void SetUp() override {
    EditorUnitTest::SetUp();
    map_.Setup(10, 8, 4, 3);
    const std::vector<uint8_t> blank(12, 0);
    ASSERT_TRUE(map_.AddTile(blank.data()));
    ASSERT_TRUE(map_.AddTile(blank.data()));
  }
  void TearDown() override {
    while (map_.TileCount > 0) map_.RemoveLastTile();
    EditorUnitTest::TearDown();
  }

  // Changes a cell the way the editor does: recorded, then made. Public for
  // the table of changes below.
  void SetCell(int column, int row, uint8_t tile) {
    history_.Cell(column, row, map_.Cells[column][row], tile);
    map_.Cells[column][row] = tile;
  }
  void SetPixel(int tile, uint32_t offset, uint8_t colour) {
    uint8_t& pixel = map_.Tiles[tile][4 + offset];
    history_.Pixel(tile, offset, pixel, colour);
    pixel = colour;
  }
  void AddTile() {
    const std::vector<uint8_t> blank(12, 0);
    ASSERT_TRUE(map_.AddTile(blank.data()));
    history_.TileAdded(map_.TileCount - 1);
  }

  // Cells and tiles as bytes, to compare whole maps.
  std::vector<uint8_t> Snapshot() const {
    std::vector<uint8_t> bytes(&map_.Cells[0][0], &map_.Cells[0][0] + kCellBytes);
    bytes.push_back(static_cast<uint8_t>(map_.TileCount));
    for (int t = 0; t < map_.TileCount; ++t)
      bytes.insert(bytes.end(), map_.Tiles[t], map_.Tiles[t] + map_.TileBytes());
    return bytes;
  }

  UndoResult Undo() { return history_.Undo(map_, current_); }
  UndoResult Redo() { return history_.Redo(map_, current_); }

  TileMap map_;
  UndoHistory history_;
  uint8_t current_ = 0;
};

// Each kind of change, and a step that mixes them, goes back to the bytes
// before it and forward to the bytes after it.
TEST_F(UndoTest, EachKindOfChangeUndoesAndRedoesToTheSameBytes) {
  struct Case {
    const char* name;
    void (*change)(UndoTest&);
  };
  const Case cases[] = {
      {"cells", [](UndoTest& t) { t.SetCell(1, 2, 1), t.SetCell(199, 199, 1); }},
      {"the same cell twice", [](UndoTest& t) { t.SetCell(3, 3, 1), t.SetCell(3, 3, 0); }},
      {"pixels", [](UndoTest& t) { t.SetPixel(1, 0, 9), t.SetPixel(1, 11, 7); }},
      {"the same pixel twice", [](UndoTest& t) { t.SetPixel(0, 5, 9), t.SetPixel(0, 5, 4); }},
      {"a new tile", [](UndoTest& t) { t.AddTile(); }},
      {"cells and pixels", [](UndoTest& t) { t.SetCell(0, 0, 1), t.SetPixel(1, 3, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    history_.Clear();
    const std::vector<uint8_t> before = Snapshot();
    c.change(*this);
    history_.Commit();
    const std::vector<uint8_t> after = Snapshot();
    ASSERT_EQ(Undo(), UndoResult::Done);
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(Redo(), UndoResult::Done);
    EXPECT_EQ(Snapshot(), after);
    ASSERT_EQ(Undo(), UndoResult::Done);  // leave the map as the next case expects
  }
}

TEST_F(UndoTest, ChangesUntilCommitAreOneStep) {
  const std::vector<uint8_t> start = Snapshot();
  SetCell(1, 1, 1);
  SetCell(2, 1, 1);
  history_.Commit();
  const std::vector<uint8_t> afterDrag = Snapshot();
  SetCell(3, 1, 1);  // still open: undo takes it as a step of its own
  EXPECT_EQ(Undo(), UndoResult::Done);
  EXPECT_EQ(Snapshot(), afterDrag);
  EXPECT_EQ(Undo(), UndoResult::Done);
  EXPECT_EQ(Snapshot(), start);
  EXPECT_EQ(Undo(), UndoResult::Nothing);
  history_.Cell(4, 4, 0, 0);  // no change, no step
  history_.Commit();
  EXPECT_EQ(history_.UndoCount(), 0u);
}

TEST_F(UndoTest, ANewStepDropsWhatCouldBeRedone) {
  SetCell(1, 1, 1);
  history_.Commit();
  ASSERT_EQ(Undo(), UndoResult::Done);
  SetCell(2, 2, 1);
  history_.Commit();
  EXPECT_EQ(Redo(), UndoResult::Nothing);
  EXPECT_EQ(map_.Cells[1][1], 0);
  EXPECT_EQ(map_.Cells[2][2], 1);
}

TEST_F(UndoTest, KeepsTheLastThousandSteps) {
  for (size_t i = 0; i <= kUndoSteps; ++i) {  // one step more than is kept
    SetCell(static_cast<int>(i % 200), static_cast<int>(i / 200), 1);
    history_.Commit();
  }
  EXPECT_EQ(history_.UndoCount(), kUndoSteps);
  for (size_t i = 0; i < kUndoSteps; ++i) ASSERT_EQ(Undo(), UndoResult::Done) << i;
  EXPECT_EQ(Undo(), UndoResult::Nothing);
  EXPECT_EQ(map_.Cells[0][0], 1);  // the first step is the one that went
  EXPECT_EQ(map_.Cells[1][0], 0);
}

// The tile of the step just undone or redone becomes the current tile; a
// removed tile can't stay current.
TEST_F(UndoTest, TileStepsSelectTheirTile) {
  SetPixel(1, 2, 5);
  history_.Commit();
  current_ = 0;
  ASSERT_EQ(Undo(), UndoResult::Done);
  EXPECT_EQ(current_, 1);
  current_ = 0;
  ASSERT_EQ(Redo(), UndoResult::Done);
  EXPECT_EQ(current_, 1);

  AddTile();
  current_ = 2;
  ASSERT_EQ(Undo(), UndoResult::Done);
  EXPECT_EQ(map_.TileCount, 2);
  EXPECT_EQ(current_, 1);
  ASSERT_EQ(Redo(), UndoResult::Done);
  EXPECT_EQ(map_.TileCount, 3);
  EXPECT_EQ(current_, 2);
}

// A new tile that a cell shows can't be taken away: the step stays, and
// goes once no cell uses the tile.
TEST_F(UndoTest, ANewTileThatCellsUseIsNotRemoved) {
  AddTile();
  map_.Cells[150][150] = 2;  // beyond the map's size, but a cell all the same
  EXPECT_EQ(Undo(), UndoResult::Refused);
  EXPECT_EQ(map_.TileCount, 3);
  EXPECT_EQ(history_.UndoCount(), 1u);
  map_.Cells[150][150] = 0;
  EXPECT_EQ(Undo(), UndoResult::Done);
  EXPECT_EQ(map_.TileCount, 2);
}

TEST_F(UndoTest, RedoOfANewTileWithoutHeapIsRefused) {
  AddTile();
  SetPixel(2, 4, 8);
  history_.Commit();
  ASSERT_EQ(Undo(), UndoResult::Done);
  ASSERT_EQ(Undo(), UndoResult::Done);
  std::vector<void*> taken;  // take the heap until no tile fits
  while (void* block = pc::GetMem(map_.TileBytes())) taken.push_back(block);
  EXPECT_EQ(Redo(), UndoResult::Refused);
  EXPECT_EQ(map_.TileCount, 2);
  for (void* block : taken) pc::FreeMem(block, map_.TileBytes());
  ASSERT_EQ(Redo(), UndoResult::Done);
  ASSERT_EQ(Redo(), UndoResult::Done);
  EXPECT_EQ(map_.Tiles[2][4 + 4], 8);
}

TEST_F(UndoTest, UnsavedFollowsTheStepsFromTheSavedMap) {
  EXPECT_FALSE(history_.Unsaved());
  SetCell(1, 1, 1);
  EXPECT_TRUE(history_.Unsaved());  // a drag under way counts
  history_.MarkSaved();
  EXPECT_FALSE(history_.Unsaved());
  ASSERT_EQ(Undo(), UndoResult::Done);  // undo after a save
  EXPECT_TRUE(history_.Unsaved());
  ASSERT_EQ(Redo(), UndoResult::Done);
  EXPECT_FALSE(history_.Unsaved());
  SetCell(2, 2, 1);
  history_.Commit();
  EXPECT_TRUE(history_.Unsaved());
  ASSERT_EQ(Undo(), UndoResult::Done);
  EXPECT_FALSE(history_.Unsaved());
}

// Saved at the first step of many: once that step has fallen off, undoing
// everything that is left gives the saved map again.
TEST_F(UndoTest, TheSavedMapIsFoundPastTheDroppedSteps) {
  SetCell(0, 0, 1);
  history_.MarkSaved();
  for (size_t i = 0; i < kUndoSteps; ++i) {
    SetCell(1, static_cast<int>(i % 200), static_cast<uint8_t>((i / 200 + 1) % 2));
    history_.Commit();
  }
  while (Undo() == UndoResult::Done) {
  }
  EXPECT_FALSE(history_.Unsaved());
}

}  // namespace
