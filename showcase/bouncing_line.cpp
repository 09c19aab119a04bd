/*
 * Moves and draws lines whose two ends drift on their own. Init sets both ends and the whole trail
 * at random places. Each Step then ages the trail by one entry, moves the newest ends, corrects
 * their velocities for the next frame and draws all ten entries.
 */
#include "showcase/bouncing_line.h"

#include "kit/vek2.h"
#include "platform/clock.h"
#include "platform/vga.h"

namespace {

// Six draws give -3..2, and 0 becomes 3, so an end never stands still on an axis.
int16_t RandomVelocity() {
  const auto velocity = static_cast<int16_t>(pc::Random(6) - 3);
  return velocity == 0 ? int16_t{3} : velocity;
}

// An end past an edge is not pulled back; it gets a new velocity pointing
// towards the page, drawn again every frame until it is back inside.
void Bounce(int16_t position, int16_t& velocity, int16_t last) {
  if (position < 0) {
    velocity = static_cast<int16_t>(pc::Random(3) + 1);
  } else if (position > last) {
    velocity = static_cast<int16_t>(pc::Random(3) - 3);
  }
}

}  // namespace

void BouncingLine::Init(uint8_t colour) {
  const auto x1 = static_cast<int16_t>(pc::Random(pc::kScreenWidth));
  const auto y1 = static_cast<int16_t>(pc::Random(pc::kScreenHeight));
  X1.fill(x1);
  Y1.fill(y1);
  const auto x2 = static_cast<int16_t>(pc::Random(pc::kScreenWidth));
  const auto y2 = static_cast<int16_t>(pc::Random(pc::kScreenHeight));
  X2.fill(x2);
  Y2.fill(y2);
  Colour = colour;
  DX1 = RandomVelocity();
  DY1 = RandomVelocity();
  DX2 = RandomVelocity();
  DY2 = RandomVelocity();
}

void BouncingLine::Step() {
  // Runs from the oldest entry down, so each position is copied before it is overwritten.
  for (size_t n = kTrailLength - 1; n >= 1; --n) {
    X1[n] = X1[n - 1];
    X2[n] = X2[n - 1];
    Y1[n] = Y1[n - 1];
    Y2[n] = Y2[n - 1];
  }
  X1[0] = static_cast<int16_t>(X1[0] + 2 * DX1);
  Y1[0] = static_cast<int16_t>(Y1[0] + 2 * DY1);
  X2[0] = static_cast<int16_t>(X2[0] + 2 * DX2);
  Y2[0] = static_cast<int16_t>(Y2[0] + 2 * DY2);

  constexpr int16_t kLastColumn = pc::kScreenWidth - 1;
  constexpr int16_t kLastRow = pc::kScreenHeight - 1;
  // Only the velocity changes here: an end at 318 with velocity 3 is drawn at 324 and turns back
  // in the next frame.
  Bounce(X1[0], DX1, kLastColumn);
  Bounce(X2[0], DX2, kLastColumn);
  Bounce(Y1[0], DY1, kLastRow);
  Bounce(Y2[0], DY2, kLastRow);

  for (size_t n = kTrailLength; n-- > 0;) {
    VekLine(X1[n], Y1[n], X2[n], Y2[n], static_cast<uint8_t>(Colour + n));
  }
}
