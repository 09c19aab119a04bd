// Drawing the game on virtual page 1: the maze under a camera that follows
// the player pixel by pixel, the player, and the status bar.
#pragma once

#include <cstdint>

#include "kit/vek2.h"
#include "maze.h"

namespace gem_maze {

// Colours of the game's palette (the palette of art/tiles.png).
constexpr uint8_t kWhite = 1;
constexpr uint8_t kShadow = 2;
constexpr uint8_t kBarColour = 6;
constexpr uint8_t kBarEdge = 7;
constexpr uint8_t kYellow = 14;
constexpr uint8_t kRed = 11;

constexpr int kBarHeight = 16;  // the status bar above the maze

enum Facing { kFacingDown = 0, kFacingUp = 1, kFacingLeft = 2, kFacingRight = 3, kFacings = 4 };

struct Art {
  VekImage tiles[kTileKinds] = {};
  VekImage player[kFacings] = {};
};

// The tiles and the player's four pictures, cut from their sheets.
void LoadArt(const std::string& folder, Art& art);

// The camera's top left in map pixels: the player in the middle, the maze
// never leaving the screen.
void Camera(const Maze& maze, int& x, int& y);

void DrawMaze(const Art& art, const Maze& maze, Facing facing, int frame, int seconds_left);

}  // namespace gem_maze
