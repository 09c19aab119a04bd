// Undo and redo of the changes made to the map: its cells, the pixels of its
// tiles and the tiles added. Kept in the host's memory, apart from the
// emulated heap that holds the map itself.
//
// Changes are recorded as they are made into an open step; Commit closes it.
// The editor commits when the mouse buttons are all up, so a drag is one
// step, and around every action that is a step of its own.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "tiledit/tilemap.h"

constexpr size_t kUndoSteps = 1000;  // the oldest step goes when one more comes

enum class UndoResult {
  Done,     // the step was undone or redone
  Nothing,  // no step to undo or redo
  Refused,  // the step can't be undone now (a new tile that cells use); it stays
};

struct UndoHistory {
  // Recording. Changes that change nothing are not kept.
  void Cell(int column, int row, uint8_t before, uint8_t after);
  // offset: the pixel's place in the tile, past the size words.
  void Pixel(int tile, uint32_t offset, uint8_t before, uint8_t after);
  void TileAdded(int tile);
  // The map's size in cells changed; the open step takes it back.
  void Resized(int oldWidth, int oldHeight, int newWidth, int newHeight);
  void Commit();  // closes the open step; a new step drops what could be redone

  // Each undoes or redoes one whole step on the map, committing the open
  // step first. Tile changes select the tile they touched in currentTile.
  UndoResult Undo(TileMap& map, uint8_t& currentTile);
  UndoResult Redo(TileMap& map, uint8_t& currentTile);

  // The map as saved is the map after the last step done at MarkSaved.
  void MarkSaved();
  bool Unsaved() const;

  void Clear();
  size_t UndoCount() const { return done_.size(); }
  size_t RedoCount() const { return undone_.size(); }

 private:
  struct CellChange {
    uint16_t Index;  // column x 200 + row, as the cells lie
    uint8_t Before;
    uint8_t After;
  };
  struct PixelChange {
    uint8_t Tile;
    uint32_t Offset;
    uint8_t Before;
    uint8_t After;
  };
  struct Step {
    uint64_t Id = 0;
    std::vector<CellChange> Cells;
    std::vector<PixelChange> Pixels;
    int AddedTile = -1;                // a step of its own when set
    std::vector<uint8_t> AddedPixels;  // the tile as it was when its adding was undone
    bool SizeChanged = false;
    int16_t OldWidth = 0, OldHeight = 0, NewWidth = 0, NewHeight = 0;
    bool Empty() const { return Cells.empty() && Pixels.empty() && AddedTile < 0 && !SizeChanged; }
  };

  uint64_t TopId() const;

  std::deque<Step> done_;
  std::vector<Step> undone_;
  Step open_;
  uint64_t nextId_ = 1;
  uint64_t droppedId_ = 0;  // the last step that fell off the bottom
  uint64_t savedId_ = 0;
};
