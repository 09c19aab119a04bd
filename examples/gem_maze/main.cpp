// GEM MAZE: a small game on VEK2. Collect every gem in the maze, keep off
// the spikes, and leave through the door before the time runs out.
//
// Arrow keys (held) move, Esc quits at any time, M switches the music off
// and on. The maze is GEMLEVEL.VKM, made with TILEDIT; the pictures come
// from PNG files through IMGCONV at build time (see CMakeLists.txt), the
// effects and the music from the scripts in sounds/ and music/. Everything
// runs at the display's 70 frames a second.
//
//   gem_maze            effects and a module on the Sound Blaster
//   gem_maze --fm       the music as an FM song on the AdLib chip instead
//   gem_maze --speaker  the PC speaker's tunes alone, as before the card
#include <string>

#include "kit/joystick.h"
#include "kit/keyboard.h"
#include "kit/sound.h"
#include "kit/text.h"
#include "kit/vek2.h"
#include "level.h"
#include "maze.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/vga.h"
#include "platform/window_title.h"
#include "screen.h"
#include "sounds.h"

namespace gem_maze {
namespace {

constexpr int kFramesPerSecond = pc::kRefreshRate;
constexpr int kTitleSeconds = 60;   // the title waits this long for a key
constexpr int kEndingSeconds = 20;
constexpr int kPlaySeconds = 120;
constexpr int kTimeBonus = 2;       // points for each second left on escaping

const char* const kDataFolder = "gem_maze_data";

// One frame's input: a tick for the input script, keys typed to the console
// taken away, and whether the player asked to quit (Esc, the window closed,
// or the input script ran out).
bool QuitAsked() {
  pc::console::KeyPressed();
  while (pc::console::KeyWaiting()) pc::console::ReadKey();
  return VekKeyPressed(pc::scan::kEscape) || VekCloseRequested();
}

void ShowFrame(Sounds& sounds) {
  VekWaitRetrace();
  VekShowPage();
  if (VekKeyPressed(pc::scan::kM)) sounds.ToggleMusic();
  sounds.Frame();
}

// A screen of text lines on the maze's colours, until Enter or Space (true)
// or Esc and the end of its time (false).
bool WaitOnScreen(const Art& art, const char* const* lines, int count, int seconds, Sounds& sounds) {
  for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
    if (QuitAsked()) return false;
    if (VekKeyPressed(pc::scan::kEnter) || VekKeyPressed(pc::scan::kSpace) || VekPadHeld(pc::PadButton::a)) {
      return true;
    }
    VekSelPage(1);
    for (int y = 0; y < pc::kScreenHeight; y += kTileSize) {
      for (int x = 0; x < pc::kScreenWidth; x += kTileSize) {
        bool edge = x == 0 || y == 0 || x + kTileSize >= pc::kScreenWidth || y + kTileSize >= pc::kScreenHeight;
        VekPutImage(art.tiles[edge ? kWall : kFloor], static_cast<int16_t>(x), static_cast<int16_t>(y), false);
      }
    }
    VekFilledBox(40, 40, 279, 159, kBarEdge, kBarColour);
    for (int i = 0; i < count; ++i) {
      uint8_t colour = i == 0 ? kYellow : kWhite;
      VekWriteShadowedCentered(static_cast<int16_t>(56 + i * 16), colour, kShadow, lines[i]);
    }
    // A gem turns on the title as time goes by.
    VekPutImage(art.tiles[frame / 20 % 2 ? kGem : kFloor], 152, 136, false);
    ShowFrame(sounds);
  }
  return false;
}

struct Result {
  Outcome outcome = Outcome::quit;
  int score = 0;
  int gems = 0;
  int gems_total = 0;
  int lives = 0;
};

Result Play(const Art& art, const Level& level, Sounds& sounds) {
  Maze maze(level, sounds);
  Facing facing = kFacingDown;
  sounds.Play(kStartTune);
  int frame = 0;
  int time_left = kPlaySeconds * kFramesPerSecond;
  bool quit = false;
  while (maze.State() == Outcome::playing && time_left > 0) {
    if (QuitAsked()) {
      quit = true;
      break;
    }
    // The arrow keys, or a game pad's d-pad or left stick.
    Arrows arrows{VekKeyHeld(pc::scan::kLeft) || VekPadHeld(pc::PadButton::left),
                  VekKeyHeld(pc::scan::kRight) || VekPadHeld(pc::PadButton::right),
                  VekKeyHeld(pc::scan::kUp) || VekPadHeld(pc::PadButton::up),
                  VekKeyHeld(pc::scan::kDown) || VekPadHeld(pc::PadButton::down)};
    if (arrows.left) facing = kFacingLeft;
    if (arrows.right) facing = kFacingRight;
    if (arrows.up) facing = kFacingUp;
    if (arrows.down) facing = kFacingDown;
    maze.Frame(arrows);
    --time_left;
    DrawMaze(art, maze, facing, frame++, (time_left + kFramesPerSecond - 1) / kFramesPerSecond);
    ShowFrame(sounds);
  }
  Result result{quit ? Outcome::quit : maze.State(), maze.Score(), maze.GemsTaken(), maze.GemsTotal(),
                maze.Lives()};
  if (result.outcome == Outcome::playing) {  // the time ran out
    result.outcome = Outcome::caught;
    sounds.Play(kGameOverTune);
  }
  if (result.outcome == Outcome::escaped) result.score += time_left / kFramesPerSecond * kTimeBonus;
  return result;
}

void Ending(const Art& art, const Result& result, Sounds& sounds) {
  std::string score = "Score: " + VekIntToStr(result.score);
  std::string gems = "Gems: " + VekIntToStr(result.gems) + " of " + VekIntToStr(result.gems_total);
  const char* heading = result.outcome == Outcome::escaped ? "YOU ESCAPED THE MAZE!" : "GAME OVER";
  const char* const lines[] = {heading, score.c_str(), gems.c_str(), "Enter: the end"};
  WaitOnScreen(art, lines, 4, kEndingSeconds, sounds);
}

void Report(const Result& result) {
  const char* how = result.outcome == Outcome::escaped ? "escaped"
                    : result.outcome == Outcome::caught ? "caught"
                                                        : "quit";
  pc::console::WriteLn("GEM MAZE: " + std::string(how) + " with " + VekIntToStr(result.score) + " points, " +
                       VekIntToStr(result.gems) + " of " + VekIntToStr(result.gems_total) + " gems, " +
                       VekIntToStr(result.lives) + " lives left");
}

const char* const kGameTitle = "GEM MAZE 1.0, the VEK2 example game";

// --help and --version answer in text mode, as the kit's programs do.
bool AnsweredOption(int argc, char** argv) {
  if (argc != 2) return false;
  const std::string option = argv[1];
  if (option == "--version") {
    pc::console::WriteLn(kGameTitle);
    return true;
  }
  if (option != "--help" && option != "-h") return false;
  pc::console::WriteLn(kGameTitle);
  pc::console::WriteLn();
  pc::console::WriteLn("Usage: GEM_MAZE [--fm | --speaker | --help | --version]");
  pc::console::WriteLn();
  pc::console::WriteLn("Take every gem of the maze, keep off the spikes and leave through the door.");
  pc::console::WriteLn("Arrow keys move, Enter or Space starts, Esc quits at any time.");
  pc::console::WriteLn("Its tunes play on the Sound Blaster's sampled sound, or on its FM chip (--fm),");
  pc::console::WriteLn("or on the PC speaker (--speaker).");
  pc::console::WriteLn("VEK2_VIDEO=headless runs it without a window, in virtual time.");
  return true;
}

int GemMaze(int argc, char** argv) {
  if (AnsweredOption(argc, argv)) return 0;
  bool speaker = false;
  bool fm = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--speaker") {
      speaker = true;
    } else if (option == "--fm") {
      fm = true;
    } else {
      pc::console::WriteLn("Usage: gem_maze [--fm | --speaker]");
      return 2;
    }
  }
  const std::string folder = pc::ProgramDirectory() + "/" + kDataFolder;
  Level level;
  std::string reason;
  if (!LoadLevel(folder + "/GEMLEVEL.VKM", level, reason)) {
    pc::console::WriteLn("GEM MAZE: the maze " + folder + "/GEMLEVEL.VKM can't be read: " + reason);
    return 1;
  }
  pc::SetWindowTitle("GEM MAZE");
  if (!VekOpen(1)) {
    VekErrorTitle("Not enough memory");
    pc::console::WriteLn("Please free up some memory before running this program.");
    return 1;
  }
  pc::Randomize();
  Art art;
  LoadArt(folder, art);
  VekLoadPalette(folder + "/GEMS.PAL", ScreenPalette);
  VekSetPalette(ScreenPalette);
  VekInstallKeyboard();
  Sounds sounds;
  VekToneOff();
  // Without a card (or its files) the game plays its tunes on the speaker.
  const bool card = !speaker && sounds.UseCard(folder, fm);

  // Quitting from the title leaves every gem and life there is.
  Result result;
  result.gems_total = level.Count(kGem);
  result.lives = kLives;
  const char* const title[] = {"G E M   M A Z E", "Take every gem, mind the spikes,", "then out of the door.",
                               card ? "Arrows move - M music - Esc quits" : "Arrows move - Esc quits",
                               "Enter or Space: start"};
  if (WaitOnScreen(art, title, 5, kTitleSeconds, sounds)) {
    result = Play(art, level, sounds);
    if (result.outcome != Outcome::quit) Ending(art, result, sounds);
  }
  sounds.Stop();
  VekRemoveKeyboard();
  VekClose();
  Report(result);
  return 0;
}

}  // namespace
}  // namespace gem_maze

int main(int argc, char** argv) { return pc::Run(argc, argv, gem_maze::GemMaze); }
