// One run through the maze: the player moved by the held arrow keys, two
// pixels a frame, stopped by walls and the shut door; gems to collect,
// spikes that cost a life, and the door that opens once every gem is taken.
#pragma once

#include <cstdint>

#include "level.h"
#include "sounds.h"

namespace gem_maze {

constexpr int kGemPoints = 10;
constexpr int kLives = 3;

enum class Outcome { playing, escaped, caught, quit };

struct Arrows {
  bool left = false, right = false, up = false, down = false;
};

class Maze {
 public:
  Maze(const Level& level, Sounds& sounds);

  void Frame(const Arrows& arrows);  // one frame of play
  Outcome State() const { return outcome_; }

  const Level& Cells() const { return level_; }
  int X() const { return x_; }  // the player's top left, in map pixels
  int Y() const { return y_; }
  int Score() const { return score_; }
  int GemsTaken() const { return gems_total_ - gems_left_; }
  int GemsTotal() const { return gems_total_; }
  int Lives() const { return lives_; }
  bool Stunned() const { return stunned_ > 0; }

 private:
  bool Blocked(int x, int y) const;
  bool Touches(int x, int y, uint8_t tile, int& column, int& row) const;
  void Step(int dx, int dy);
  void Collect();
  void Hurt();

  Level level_;
  Sounds& sounds_;
  int start_x_ = 0, start_y_ = 0;
  int x_ = 0, y_ = 0;
  int score_ = 0;
  int gems_total_ = 0;
  int gems_left_ = 0;
  int lives_ = kLives;
  int stunned_ = 0;  // frames the player stands still after a fall on the spikes
  Outcome outcome_ = Outcome::playing;
};

}  // namespace gem_maze
