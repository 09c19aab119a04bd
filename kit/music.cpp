// Music: a tracker module mixed into the card's blocks beside the effects,
// or an AdLib song whose player runs on the system timer's interrupt and
// writes the FM chip, as DOS games drove both. The timer ticks at 2 kHz
// (a song's own rate may be far slower than the timer's slowest, 18.2 Hz,
// and change with every step): each tick adds its time, and the player
// steps whenever a step of its current rate has gone by, on time to half a
// millisecond and without drift.
#include <algorithm>
#include <cmath>

#include "kit/sound.h"
#include "kit/sound_card.h"
#include "kit/sound_load.h"
#include "music/track.h"
#include "platform/interrupts.h"
#include "platform/opl.h"
#include "platform/speaker.h"
#include "platform/system_timer.h"
#include "platform/vga.h"

struct VekMusicData {
  std::string name;
  std::vector<uint8_t> bytes;
  bool fm = false;
};

bool VekMusic::Fm() const { return data && data->fm; }

namespace vek2::sound {
namespace {

constexpr uint32_t kBiosTick = pc::devices::SystemTimer::kFullCount;
constexpr uint32_t kSongTick = 597;  // timer counts: 1998.6 Hz
constexpr int kDetectPolls = 200;

struct Music {
  std::unique_ptr<music::Track> track;
  std::unique_ptr<music::Track> fading;  // a module stopped: its last frames fade out
  bool loop = false;
  bool playing = false;
  uint8_t volume = kVekFullVolume;
  uint32_t divisor = kBiosTick;
  uint32_t counts = 0;  // towards the next tick of the handler we replaced
  double song_counts = 0;  // timer counts since the song's last step, less the step's length
  pc::InterruptHandler old_timer = nullptr;
  bool timer_hooked = false;
};

Music current;

void OplWrite(uint8_t reg, uint8_t value) {
  pc::OutPortB(pc::kOplIndex, reg);
  for (int i = 0; i < 6; ++i) pc::InPortB(pc::kOplIndex);
  pc::OutPortB(pc::kOplData, value);
  for (int i = 0; i < 35; ++i) pc::InPortB(pc::kOplIndex);
}

// The AdLib detection: both timers reset, a clear status, timer 1 started
// at FFh, and after more than 80 us the status shows it ran out.
bool DetectAdlib() {
  OplWrite(0x04, 0x60);
  OplWrite(0x04, 0x80);
  const uint8_t before = pc::InPortB(pc::kOplIndex);
  OplWrite(0x02, 0xFF);
  OplWrite(0x04, 0x21);
  for (int i = 0; i < kDetectPolls; ++i) pc::InPortB(pc::kOplIndex);
  const uint8_t after = pc::InPortB(pc::kOplIndex);
  OplWrite(0x04, 0x60);
  OplWrite(0x04, 0x80);
  return (before & 0xE0) == 0x00 && (after & 0xE0) == 0xC0;
}

void SetTimer(uint32_t divisor) {
  current.divisor = divisor;
  const uint32_t count = divisor >= kBiosTick ? 0 : divisor;
  pc::OutPortB(pc::kTimerCommand, pc::kChannel0RateGenerator);
  pc::OutPortB(pc::kTimerChannel0, static_cast<uint8_t>(count & 0xFF));
  pc::OutPortB(pc::kTimerChannel0, static_cast<uint8_t>(count >> 8));
}

void StopSong();

void TimerTick() {
  current.song_counts += current.divisor;
  while (current.playing && current.track && current.track->Fm() && current.song_counts >= 0) {
    if (!current.track->Tick()) {
      if (current.loop) {
        current.track->Rewind();
      } else {
        current.playing = false;
        current.track->Silence();
        break;
      }
    }
    const double rate = current.track->TickRate();
    current.song_counts -= rate > 0 ? pc::kTimerHz / rate : pc::kTimerHz;
  }
  // The handler replaced still gets its 18.2 ticks a second.
  current.counts += current.divisor;
  if (current.counts >= kBiosTick) {
    current.counts -= kBiosTick;
    if (current.old_timer) current.old_timer();
  }
}

void HookTimer() {
  if (current.timer_hooked && pc::GetIntVec(pc::kTimerInterrupt) == &TimerTick) return;
  current.old_timer = pc::GetIntVec(pc::kTimerInterrupt);
  pc::SetIntVec(pc::kTimerInterrupt, &TimerTick);
  current.timer_hooked = true;
}

void UnhookTimer() {
  if (!current.timer_hooked) return;
  if (pc::GetIntVec(pc::kTimerInterrupt) == &TimerTick) {
    SetTimer(kBiosTick);
    pc::SetIntVec(pc::kTimerInterrupt, current.old_timer);
  }
  current.timer_hooked = false;
}

// A module stopped while playing fades out over the next block's first
// frames rather than breaking off at a block's edge.
void StopSong() {
  if (current.track && current.track->Fm()) current.track->Silence();
  UnhookTimer();
  if (current.playing && current.track && !current.track->Fm()) current.fading = std::move(current.track);
  current.playing = false;
  current.track.reset();
}

void MixFadeOut(int32_t* sums, size_t count) {
  const size_t frames = std::min<size_t>(count, kVekRampFrames);
  std::vector<int16_t> last(2 * frames);
  current.fading->Render(last.data(), frames, current.loop);
  current.fading.reset();
  for (size_t i = 0; i < 2 * frames; ++i) {
    const auto ramp = static_cast<int32_t>(kVekRampFrames - i / 2);
    sums[i] += last[i] * current.volume / kVekFullVolume * ramp / static_cast<int32_t>(kVekRampFrames);
  }
}

}  // namespace

void ResetMusic() { current = Music{}; }

void MixMusic(int32_t* sums, size_t count) {
  if (current.fading) MixFadeOut(sums, count);
  if (!current.playing || !current.track || current.track->Fm()) return;
  std::vector<int16_t> frames(2 * count);
  if (!current.track->Render(frames.data(), count, current.loop)) current.playing = false;
  for (size_t i = 0; i < 2 * count; ++i) sums[i] += frames[i] * current.volume / kVekFullVolume;
}

}  // namespace vek2::sound

bool VekLoadMusic(VekMusic& music, const std::string& name) {
  std::vector<uint8_t> bytes;
  if (!vek2::sound::ReadWhole(name, bytes)) return false;
  std::string problem;
  std::unique_ptr<vek2::music::Track> track = vek2::music::Open(name, bytes, problem);
  if (!track) {
    vek2::sound::SetError(name + ": " + problem);
    return false;
  }
  auto data = std::make_shared<VekMusicData>();
  data->name = name;
  data->bytes = std::move(bytes);
  data->fm = track->Fm();
  music.data = std::move(data);
  return true;
}

bool VekPlayMusic(const VekMusic& music, bool loop) {
  using vek2::sound::current;
  VekStopMusic();
  if (!music.data) return false;
  if (music.data->fm ? !vek2::sound::DetectAdlib() : !vek2::sound::StartCard()) return false;
  std::string problem;
  std::unique_ptr<vek2::music::Track> track = vek2::music::Open(music.data->name, music.data->bytes, problem);
  if (!track) return false;
  current.loop = loop;
  if (music.data->fm) {
    track->SetVolume(current.volume);
    current.track = std::move(track);
    current.playing = true;
    current.counts = 0;
    current.song_counts = 0;  // the first step at the first tick
    vek2::sound::HookTimer();
    vek2::sound::SetTimer(vek2::sound::kSongTick);
  } else {
    vek2::sound::CardFrame();  // the blocks due so far are mixed without it
    current.track = std::move(track);
    current.playing = true;
  }
  return true;
}

void VekStopMusic() {
  vek2::sound::CardFrame();
  vek2::sound::StopSong();
}

bool VekMusicPlaying() {
  vek2::sound::CardFrame();
  return vek2::sound::current.playing;
}

// An AdLib song's volume lowers its operators' levels, which go no lower
// than 47 dB down; at 0 the card's mixer turns the FM chip down too, as a
// DOS game did, and the song is silent.
void VekMusicVolume(uint8_t volume) {
  vek2::sound::current.volume = volume;
  if (vek2::sound::current.track && vek2::sound::current.track->Fm()) vek2::sound::current.track->SetVolume(volume);
  vek2::sound::MuteFmOnMixer(volume == 0);
}
