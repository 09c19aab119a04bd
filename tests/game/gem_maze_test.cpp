// GEM MAZE played from scripts with a fixed seed: escape.script takes every
// gem and leaves through the door, hazard.script walks into the nearest
// spikes (both made by plan_path.py from the maze's layout). The game's
// closing line gives the score; the WAV of VEK2_AUDIO, when each sound
// played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "headless_run.h"
#include "temp_folder.h"
#include "wav_file.h"

namespace {

using vek2_test::FrequencyBetween;
using vek2_test::Tones;

constexpr double kFrameMs = 1000.0 / 70;

struct Played {
  vek2_test::RunResult run;
  vek2_test::Wav wav;
};

Played Play(const vek2_test::TempFolder& folder, const std::string& script,
            std::vector<std::string> arguments = {"--speaker"}) {  // the tunes on the PC speaker
  vek2_test::HeadlessRun run;
  run.program = GEM_MAZE_PROGRAM;
  run.arguments = std::move(arguments);
  run.folder = folder.path();
  const std::string path = script.find('/') == std::string::npos ? std::string(GEM_MAZE_SCRIPTS) + "/" + script : script;
  run.environment = "VEK2_SEED=7 VEK2_SCRIPT=" + vek2_test::ShellQuoted(path) + " VEK2_AUDIO=sound.wav";
  Played played{vek2_test::RunHeadless(run), {}};
  played.wav = vek2_test::ReadWav(folder.path() / "sound.wav");
  return played;
}

// Each sound of the game begins with its first note: the tone there.
double FirstNote(const vek2_test::Wav& wav, const vek2_test::Tone& tone) {
  return FrequencyBetween(wav, tone.start_ms + 5, tone.start_ms + 35);
}

TEST(GemMazeTest, HeldArrowsTakeEveryGemAndLeaveThroughTheDoor) {
  vek2_test::TempFolder folder;
  Played played = Play(folder, "escape.script");
  ASSERT_EQ(played.run.status, 0) << played.run.output;
  // 7 gems of 10 points, 50 for each of the 3 lives kept, and 2 for each of
  // the 92 seconds left.
  EXPECT_EQ(played.run.output, "GEM MAZE: escaped with 404 points, 7 of 7 gems, 3 lives left\n");

  // The start tune's two notes; a sound for each gem where the path first
  // touches its cell (the first: 74 frames of the right arrow from frame
  // 12, after the title's 10 idle ticks and Enter); for the last gem the
  // door's opening tune instead; the tune of the escape.
  const struct {
    double start_ms;
    double hz;
  } expected[] = {
      {187, 440},  {286, 880},                                                         // start
      {1230, 988}, {3016, 988}, {5473, 988}, {6430, 988}, {9373, 988}, {12887, 988},  // gems 1 to 6
      {19087, 523},                                                                    // gem 7: the door
      {28087, 523},                                                                    // the escape
  };
  std::vector<vek2_test::Tone> tones = Tones(played.wav);
  ASSERT_EQ(tones.size(), std::size(expected));
  for (size_t i = 0; i < tones.size(); ++i) {
    EXPECT_NEAR(tones[i].start_ms, expected[i].start_ms, kFrameMs) << "sound " << i;
    EXPECT_NEAR(FirstNote(played.wav, tones[i]), expected[i].hz, 3) << "sound " << i;
  }
  // A gem's sound rises: 988 Hz for three frames, then 1319 Hz.
  EXPECT_NEAR(FrequencyBetween(played.wav, 1230 + 50, 1230 + 120), 1319, 3);
  // The door's tune goes on up: 523, then 659 Hz.
  EXPECT_NEAR(FrequencyBetween(played.wav, 19087 + 80, 19087 + 135), 659, 3);
}

TEST(GemMazeTest, TheFirstSpikesCostALifeAndSoundLow) {
  vek2_test::TempFolder folder;
  Played played = Play(folder, "hazard.script");
  ASSERT_EQ(played.run.status, 0) << played.run.output;
  EXPECT_EQ(played.run.output, "GEM MAZE: quit with 10 points, 1 of 7 gems, 2 lives left\n");
  std::vector<vek2_test::Tone> tones = Tones(played.wav);
  ASSERT_EQ(tones.size(), 4u);  // the start tune's two notes, the gem on the way, the spikes
  EXPECT_NEAR(tones[3].start_ms, 3130, kFrameMs);
  EXPECT_NEAR(FirstNote(played.wav, tones[3]), 196, 2);
  EXPECT_NEAR(FrequencyBetween(played.wav, tones[3].start_ms + 130, tones[3].start_ms + 330), 147, 2);
}

// The loudness of the sound between two times.
double Loudness(const vek2_test::Wav& wav, double from_ms, double to_ms) {
  double sum = 0;
  const auto from = static_cast<size_t>(from_ms * 44.1);
  const auto to = std::min(static_cast<size_t>(to_ms * 44.1), wav.samples.size());
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// With the Sound Blaster the game plays the same, to its score, and the
// music with the effects goes on all the way.
TEST(GemMazeTest, WithTheCardTheGamePlaysAsWithTheSpeaker) {
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"--fm"}}) {
    vek2_test::TempFolder folder;
    Played played = Play(folder, "escape.script", arguments);
    ASSERT_EQ(played.run.status, 0) << played.run.output;
    EXPECT_EQ(played.run.output, "GEM MAZE: escaped with 404 points, 7 of 7 gems, 3 lives left\n");
    EXPECT_GT(Loudness(played.wav, 500, 1500), 300) << "the music from the title on";
    EXPECT_GT(Loudness(played.wav, 20000, 25000), 300);
  }
}

TEST(GemMazeTest, MSwitchesTheMusicOffAndOn) {
  vek2_test::TempFolder folder;
  const std::string script = folder / "music.script";
  std::ofstream(script) << "idle 140\nkey m\nidle 140\nkey m\nidle 140\nkey esc\n";
  Played played = Play(folder, script, {});
  ASSERT_EQ(played.run.status, 0) << played.run.output;
  EXPECT_GT(Loudness(played.wav, 300, 1900), 300);
  EXPECT_LT(Loudness(played.wav, 2300, 3900), 1) << "off from a frame after the key";
  EXPECT_GT(Loudness(played.wav, 4300, 5900), 300) << "on again";
}

// Quitting at the title, or a script that runs out there, leaves the
// maze's seven gems and the three lives untouched.
TEST(GemMazeTest, QuittingFromTheTitleCountsTheMazesGemsAndLives) {
  for (const char* script : {"idle 5\nkey esc\n", "idle 5\n"}) {
    SCOPED_TRACE(script);
    vek2_test::TempFolder folder;
    vek2_test::WriteText(folder.path() / "quit.script", script);
    vek2_test::HeadlessRun run;
    run.program = GEM_MAZE_PROGRAM;
    run.folder = folder.path();
    run.environment = "VEK2_SCRIPT=quit.script";
    const vek2_test::RunResult result = vek2_test::RunHeadless(run);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "GEM MAZE: quit with 0 points, 0 of 7 gems, 3 lives left\n");
  }
}

TEST(GemMazeTest, HelpAndVersionAnswerWithoutStartingTheGame) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    vek2_test::TempFolder folder;
    vek2_test::HeadlessRun run;
    run.program = GEM_MAZE_PROGRAM;
    run.arguments = {option};
    run.folder = folder.path();
    const vek2_test::RunResult result = vek2_test::RunHeadless(run);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output.substr(0, result.output.find('\n')), "GEM MAZE 1.0, the VEK2 example game");
    EXPECT_EQ(result.output.find("GEM MAZE:"), std::string::npos) << result.output;
  }
}

// The same way through the maze on a game pad: the d-pad for the arrows and
// A for Enter gives the same score.
TEST(GemMazeTest, AGamePadPlaysItAsTheKeysDo) {
  std::ifstream keys(std::string(GEM_MAZE_SCRIPTS) + "/escape.script");
  std::string pad, line;
  while (std::getline(keys, line)) {
    if (line.rfind("down ", 0) == 0) line = "pad" + line;
    if (line.rfind("up ", 0) == 0) line = "pad" + line;
    if (line == "key enter") line = "pad a";
    pad += line + "\n";
  }
  vek2_test::TempFolder folder;
  vek2_test::WriteText(folder.path() / "pad.script", pad);
  Played played = Play(folder, folder / "pad.script");
  ASSERT_EQ(played.run.status, 0) << played.run.output;
  EXPECT_EQ(played.run.output, "GEM MAZE: escaped with 404 points, 7 of 7 gems, 3 lives left\n");
}

}  // namespace
