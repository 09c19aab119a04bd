// A program that names the music formats it plays (vek2_music_formats, as a
// game's web page does): here MOD alone. Its modules play as the kit's list
// of every format plays them; a file of another format the kit would play
// is refused, saying which formats are played here.
#include <gtest/gtest.h>

#include <string>

#include "kit/sound.h"
#include "platform/machine.h"

namespace {

const std::string kMusic = VEK2_MUSIC_FOLDER;

class ChosenFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::MachineConfig config;
    config.video = pc::Video::headless;
    pc::PowerOn(config);
  }
  void TearDown() override { pc::PowerOff(); }
};

TEST_F(ChosenFormatsTest, OnlyTheFormatsNamedAreRead) {
  VekMusic module;
  ASSERT_TRUE(VekLoadMusic(module, kMusic + "/GEMTUNE.MOD")) << VekSoundError();
  EXPECT_FALSE(module.Fm());
  EXPECT_TRUE(VekPlayMusic(module, true));
  EXPECT_TRUE(VekMusicPlaying());
  VekStopMusic();

  VekMusic song;
  EXPECT_FALSE(VekLoadMusic(song, kMusic + "/GEMTUNE.IMF"));
  EXPECT_EQ(VekSoundError(), kMusic + "/GEMTUNE.IMF: it is none of the music formats played here (MOD)");
  EXPECT_FALSE(song.data);
}

}  // namespace
