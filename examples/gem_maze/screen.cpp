/*
 * Cuts the pictures out of their sheets once, then composes each frame on page 1, leaving it to
 * the caller to show the page. DrawMaze works from back to front: map, glints, player, then the
 * status bar. Camera turns the player's place into the map pixel at the view's top left, and
 * everything drawn over the map subtracts that offset and adds the bar's height.
 */
#include "screen.h"

#include <algorithm>
#include <string>

#include "kit/map.h"
#include "kit/sprite.h"
#include "kit/text.h"
#include "platform/clock.h"
#include "platform/vga.h"

namespace gem_maze {
namespace {

constexpr int kViewHeight = pc::kScreenHeight - kBarHeight;
constexpr int kSparkleEvery = 6;  // one gem in this many glints each frame

// Cuts a sheet of 16 x 16 pictures, left to right, through page 1.
void CutSheet(const std::string& file, VekImage* pictures, int count) {
  VekImage sheet = nullptr;
  VekLoadImage(sheet, file);
  // Page 1 serves as scratch space and loses what it held, so the cutting has to come before any
  // drawing.
  VekSelPage(1);
  VekClear(0);
  VekPutImage(sheet, 0, 0, false);
  for (int i = 0; i < count; ++i) {
    auto x = static_cast<int16_t>(i * kTileSize);
    // The corners are inclusive: picture 2 spans x 32 to 47.
    VekGetImage(pictures[i], x, 0, static_cast<int16_t>(x + kTileSize - 1), kTileSize - 1, true);
  }
  VekDeAllocImage(sheet);
}

void DrawStatus(const Maze& maze, int seconds_left) {
  VekFilledBox(0, 0, pc::kScreenWidth - 1, kBarHeight - 1, kBarEdge, kBarColour);
  VekWriteShadowed(6, 4, kWhite, kShadow, "SCORE " + VekIntToStr(maze.Score()));
  VekWriteShadowed(96, 4, kYellow, kShadow,
                   "GEMS " + VekIntToStr(maze.GemsTaken()) + "/" + VekIntToStr(maze.GemsTotal()));
  VekWriteShadowed(180, 4, kWhite, kShadow, "LIVES " + VekIntToStr(maze.Lives()));
  VekWriteShadowed(258, 4, seconds_left <= 10 ? kRed : kWhite, kShadow, "TIME " + VekIntToStr(seconds_left));
}

}  // namespace

void LoadArt(const std::string& folder, Art& art) {
  CutSheet(folder + "/GEMTILES.VKI", art.tiles, kTileKinds);
  CutSheet(folder + "/GEMHERO.VKI", art.player, kFacings);
}

void Camera(const Maze& maze, int& x, int& y) {
  const int width = maze.Cells().width * kTileSize, height = maze.Cells().height * kTileSize;
  // With a screen 320 wide and a maze of 640, a player at x 300 gives 148, while one at 16 gives
  // -136, held at 0. The inner max keeps the upper limit from going below 0 when the maze is
  // smaller than the view, as clamp needs its limits in order.
  x = std::clamp(maze.X() + kTileSize / 2 - pc::kScreenWidth / 2, 0, std::max(0, width - pc::kScreenWidth));
  y = std::clamp(maze.Y() + kTileSize / 2 - kViewHeight / 2, 0, std::max(0, height - kViewHeight));
}

void DrawMaze(const Art& art, const Maze& maze, Facing facing, int frame, int seconds_left) {
  VekSelPage(1);
  VekSetClip(0, kBarHeight, pc::kScreenWidth - 1, pc::kScreenHeight - 1);
  VekClear(0);
  int camera_x = 0, camera_y = 0;
  Camera(maze, camera_x, camera_y);
  VekDrawMap(maze.Cells().map, static_cast<int16_t>(camera_x), static_cast<int16_t>(camera_y));
  const int first_column = camera_x / kTileSize, first_row = camera_y / kTileSize;
  // The extra row and column take in cells cut by the view's edges. Those past the map read as
  // wall, so they never glint.
  for (int row = first_row; row <= first_row + kViewHeight / kTileSize + 1; ++row) {
    for (int column = first_column; column <= first_column + pc::kScreenWidth / kTileSize + 1; ++column) {
      if (maze.Cells().At(column, row) != kGem || pc::Random(kSparkleEvery) != 0) continue;
      auto x = static_cast<int16_t>(column * kTileSize - camera_x);
      auto y = static_cast<int16_t>(row * kTileSize - camera_y + kBarHeight);
      VekPutPixel(static_cast<int16_t>(x + 4 + pc::Random(8)), static_cast<int16_t>(y + 4 + pc::Random(8)), kWhite);
    }
  }
  // Stunned on the spikes, the player blinks. Facing left he is his picture
  // facing right, mirrored.
  if (!maze.Stunned() || frame / 4 % 2 == 0) {
    const auto x = static_cast<int16_t>(maze.X() - camera_x);
    const auto y = static_cast<int16_t>(maze.Y() - camera_y + kBarHeight);
    if (facing == kFacingLeft) {
      VekPutImageFlipped(art.player[kFacingRight], x, y, true, false, true);
    } else {
      VekPutImage(art.player[facing], x, y, true);
    }
  }
  // The bar lies outside the maze's clip, so the whole screen must be opened again before it is
  // drawn.
  VekSetClip(0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1);
  DrawStatus(maze, seconds_left);
}

}  // namespace gem_maze
