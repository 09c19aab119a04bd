#include "maze.h"

namespace gem_maze {
namespace {

constexpr int kSpeed = 2;      // pixels a frame
constexpr int kInset = 2;      // the player's feet: 12 x 12 inside the 16 x 16 picture
constexpr int kBox = kTileSize - 2 * kInset;
constexpr int kStunFrames = 35;  // half a second

}  // namespace

Maze::Maze(const Level& level, Sounds& sounds) : level_(level), sounds_(sounds) {
  for (int column = 0; column < level_.width; ++column) {
    for (int row = 0; row < level_.height; ++row) {
      if (level_.At(column, row) != kStart) continue;
      start_x_ = column * kTileSize;
      start_y_ = row * kTileSize;
      level_.Set(column, row, kFloor);
    }
  }
  x_ = start_x_;
  y_ = start_y_;
  gems_total_ = gems_left_ = level_.Count(kGem);
}

// Whether the player's box at (x, y) would stand in a wall or the shut door.
bool Maze::Blocked(int x, int y) const {
  int left = (x + kInset) / kTileSize, right = (x + kInset + kBox - 1) / kTileSize;
  int top = (y + kInset) / kTileSize, bottom = (y + kInset + kBox - 1) / kTileSize;
  for (int column = left; column <= right; ++column) {
    for (int row = top; row <= bottom; ++row) {
      uint8_t tile = level_.At(column, row);
      if (tile == kWall || tile == kDoorShut) return true;
    }
  }
  return false;
}

// Whether the player's box at (x, y) overlaps a cell of tile, and which.
bool Maze::Touches(int x, int y, uint8_t tile, int& column, int& row) const {
  int left = (x + kInset) / kTileSize, right = (x + kInset + kBox - 1) / kTileSize;
  int top = (y + kInset) / kTileSize, bottom = (y + kInset + kBox - 1) / kTileSize;
  for (column = left; column <= right; ++column) {
    for (row = top; row <= bottom; ++row) {
      if (level_.At(column, row) == tile) return true;
    }
  }
  return false;
}

// A pixel at a time, so that the player slides along a wall to the pixel.
void Maze::Step(int dx, int dy) {
  for (int i = 0; i < kSpeed; ++i) {
    if (dx != 0 && !Blocked(x_ + dx, y_)) x_ += dx;
    if (dy != 0 && !Blocked(x_, y_ + dy)) y_ += dy;
  }
}

void Maze::Collect() {
  int column = 0, row = 0;
  while (Touches(x_, y_, kGem, column, row)) {
    level_.Set(column, row, kFloor);
    score_ += kGemPoints;
    --gems_left_;
    sounds_.Play(kGemTune);
  }
  if (gems_left_ > 0 || level_.Count(kDoorShut) == 0) return;
  for (int c = 0; c < level_.width; ++c) {
    for (int r = 0; r < level_.height; ++r) {
      if (level_.At(c, r) == kDoorShut) level_.Set(c, r, kDoorOpen);
    }
  }
  sounds_.Play(kDoorTune);
}

void Maze::Hurt() {
  --lives_;
  if (lives_ == 0) {
    outcome_ = Outcome::caught;
    sounds_.Play(kGameOverTune);
    return;
  }
  sounds_.Play(kHurtTune);
  x_ = start_x_;
  y_ = start_y_;
  stunned_ = kStunFrames;
}

void Maze::Frame(const Arrows& arrows) {
  if (outcome_ != Outcome::playing) return;
  if (stunned_ > 0) {
    --stunned_;
    return;
  }
  Step((arrows.right ? 1 : 0) - (arrows.left ? 1 : 0), (arrows.down ? 1 : 0) - (arrows.up ? 1 : 0));
  Collect();
  int column = 0, row = 0;
  if (Touches(x_, y_, kSpikes, column, row)) return Hurt();
  if (Touches(x_, y_, kDoorOpen, column, row)) {
    outcome_ = Outcome::escaped;
    score_ += lives_ * kGemPoints * 5;  // a bonus for every life left
    sounds_.Play(kWinTune);
  }
}

}  // namespace gem_maze
