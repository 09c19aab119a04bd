// Undo and redo of the map's changes.
#include "tiledit/undo.h"

#include <algorithm>
#include <iterator>

#include "kit/image_block.h"

namespace {

// Records map edits as steps of before and after values and plays them backwards or forwards. The
// recording methods only note a change the caller makes itself; it gathers in open_ until Commit
// moves it to done_. Undo and Redo then write to the map and pass the step between done_ and
// undone_. A step keeps its id on the way, which is how Unsaved tells whether the map is back at
// its saved state.
bool CellsUse(const TileMap& map, int tile) {
  for (const auto& column : map.Cells) {
    if (std::find(std::begin(column), std::end(column), tile) != std::end(column)) return true;
  }
  return false;
}

// Reverses the index made in Cell: column 3, row 7 is stored as 607, and 607 / 200 and 607 % 200
// give them back.
uint8_t& CellAt(TileMap& map, uint16_t index) {
  return map.Cells[index / kGridSize][index % kGridSize];
}

}  // namespace

void UndoHistory::Cell(int column, int row, uint8_t before, uint8_t after) {
  if (before == after) return;
  open_.Cells.push_back({static_cast<uint16_t>(column * kGridSize + row), before, after});
}

void UndoHistory::Pixel(int tile, uint32_t offset, uint8_t before, uint8_t after) {
  if (before == after) return;
  open_.Pixels.push_back({static_cast<uint8_t>(tile), offset, before, after});
}

void UndoHistory::TileAdded(int tile) {
  Commit();
  open_.AddedTile = tile;
  Commit();
}

void UndoHistory::Resized(int oldWidth, int oldHeight, int newWidth, int newHeight) {
  // Only the first resize in a step sets the old size, so 40 to 50 to 60 wide is undone straight
  // to 40.
  if (!open_.SizeChanged) {
    open_.SizeChanged = true;
    open_.OldWidth = static_cast<int16_t>(oldWidth);
    open_.OldHeight = static_cast<int16_t>(oldHeight);
  }
  open_.NewWidth = static_cast<int16_t>(newWidth);
  open_.NewHeight = static_cast<int16_t>(newHeight);
}

void UndoHistory::Commit() {
  if (open_.Empty()) return;
  // Ids are not reused, so an edit made after undoing past the save can't pass for the saved step.
  open_.Id = nextId_++;
  done_.push_back(std::move(open_));
  // Moving from open_ leaves its plain fields, such as AddedTile and SizeChanged, as they were, so
  // it has to be reset.
  open_ = Step{};
  undone_.clear();
  if (done_.size() > kUndoSteps) {
    // With step 1 dropped, undoing the other 1000 ends at the map as step 1 left it, and TopId
    // then answers 1 rather than 0.
    droppedId_ = done_.front().Id;
    done_.pop_front();
  }
}

UndoResult UndoHistory::Undo(TileMap& map, uint8_t& currentTile) {
  Commit();
  if (done_.empty()) return UndoResult::Nothing;
  Step& step = done_.back();
  if (step.AddedTile >= 0) {
    // Only the last tile can go, and only while no cell shows it.
    if (step.AddedTile != map.TileCount - 1 || map.TileCount < 2 || CellsUse(map, step.AddedTile))
      return UndoResult::Refused;
    // The pixels are copied out before RemoveLastTile gives up their block, because Redo rebuilds
    // the tile from them.
    const uint8_t* pixels = vek2::ImagePixels(map.Tiles[step.AddedTile]);
    step.AddedPixels.assign(pixels, pixels + map.TileBytes() - vek2::kImageHeaderSize);
    map.RemoveLastTile();
    if (currentTile >= map.TileCount) currentTile = static_cast<uint8_t>(map.TileCount - 1);
  }
  // Back in the reverse order, for a pixel or cell changed twice in a step.
  for (auto change = step.Pixels.rbegin(); change != step.Pixels.rend(); ++change) {
    vek2::ImagePixels(map.Tiles[change->Tile])[change->Offset] = change->Before;
    currentTile = change->Tile;
  }
  for (auto change = step.Cells.rbegin(); change != step.Cells.rend(); ++change)
    CellAt(map, change->Index) = change->Before;
  if (step.SizeChanged) {
    map.MapWidth = step.OldWidth;
    map.MapHeight = step.OldHeight;
  }
  undone_.push_back(std::move(step));
  done_.pop_back();
  return UndoResult::Done;
}

UndoResult UndoHistory::Redo(TileMap& map, uint8_t& currentTile) {
  // If changes were still open, this commit clears undone_ and the redo finds nothing.
  Commit();
  if (undone_.empty()) return UndoResult::Nothing;
  Step& step = undone_.back();
  if (step.AddedTile >= 0) {
    // AddTile appends at TileCount, so the step fits only if that is the tile's old number; a
    // refusal keeps it in undone_.
    if (step.AddedTile != map.TileCount || !map.AddTile(step.AddedPixels.data()))
      return UndoResult::Refused;
    currentTile = static_cast<uint8_t>(step.AddedTile);
  }
  for (const PixelChange& change : step.Pixels) {
    vek2::ImagePixels(map.Tiles[change.Tile])[change.Offset] = change.After;
    currentTile = change.Tile;
  }
  for (const CellChange& change : step.Cells) CellAt(map, change.Index) = change.After;
  if (step.SizeChanged) {
    map.MapWidth = step.NewWidth;
    map.MapHeight = step.NewHeight;
  }
  done_.push_back(std::move(step));
  undone_.pop_back();
  return UndoResult::Done;
}

// A fresh or cleared history gives 0, which equals the initial savedId_, so it counts as saved.
uint64_t UndoHistory::TopId() const { return done_.empty() ? droppedId_ : done_.back().Id; }

void UndoHistory::MarkSaved() {
  Commit();
  savedId_ = TopId();
}

bool UndoHistory::Unsaved() const { return !open_.Empty() || TopId() != savedId_; }

void UndoHistory::Clear() { *this = UndoHistory{}; }
