// VEK2's sound: a tone on the PC speaker, sampled effects and music on the
// Sound Blaster, music on the FM chip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// ---- The PC speaker -----------------------------------------------------------

// The speaker plays a square wave of hz until VekToneOff or the next tone.
// The timer gives 19 Hz at the lowest (lower is played as 19 Hz); 0 is
// silence.
void VekToneOn(uint16_t hz);
void VekToneOff();

// ---- Sampled effects ----------------------------------------------------------
//
// The kit mixes up to kVekVoices sounds and the music into a 16-bit stereo
// stream at 44.1 kHz and feeds it to the Sound Blaster by auto-initialised
// DMA, a block of kVekMixFrames at each of its interrupts, as a DOS game's
// mixer did. The card starts at the first VekPlaySound or VekPlayMusic. A
// sound begins exactly kVekLatencyFrames after the frame the card was
// playing at the call (46 ms). Without a card nothing is heard and
// VekPlaySound gives -1.

constexpr int kVekVoices = 16;
constexpr uint32_t kVekMixFrames = 1024;                  // a DMA block: 23 ms
constexpr uint32_t kVekLatencyFrames = 2 * kVekMixFrames;  // the two blocks ahead of the card
constexpr uint32_t kVekRampFrames = 32;  // the fade at a sound's start and end and at a stop
constexpr uint8_t kVekFullVolume = 255;
constexpr int8_t kVekLeft = -127;
constexpr int8_t kVekCentre = 0;
constexpr int8_t kVekRight = 127;

// A loaded sound: 16-bit samples at 44.1 kHz, one or two channels
// (interleaved). Copies share the samples.
struct VekSound {
  uint8_t channels = 0;  // 0: nothing loaded
  std::shared_ptr<const std::vector<int16_t>> samples;
  uint32_t Frames() const;
};

// A WAV file (PCM, 8 or 16 bits, mono or stereo, any rate) or a Creative
// VOC file, resampled to 44.1 kHz (linear). ".WAV" rule. False, and the
// reason in VekSoundError, when the file can't be played; the sound is then
// left as it was.
bool VekLoadSound(VekSound& sound, const std::string& name);
// Why the last load failed.
const std::string& VekSoundError();

// Plays sound at volume (0..255, 255 as recorded) and pan (-127 left only,
// 0 both channels at full, 127 right only); the voice's number, or -1
// without a card or a sound. With all voices busy the one that has played
// longest makes way.
int VekPlaySound(const VekSound& sound, uint8_t volume = kVekFullVolume, int8_t pan = kVekCentre);
void VekStopSound(int voice);       // fades out from the frame a new sound would start at
bool VekSoundPlaying(int voice);    // true until its last sample has been mixed
void VekSoundVolume(uint8_t volume);  // every effect's volume (255 at start), from the next block on

// ---- Music --------------------------------------------------------------------
//
// Tracker modules (MOD, S3M, XM, IT and the others libxmp reads) are mixed
// with the effects; AdLib songs (IMF, RAD, DRO, CMF, MIDI, HSC, D00 and the
// others libadplug plays) play on the FM chip, their player driven by the
// system timer's interrupt at the song's own rate. One music plays at a time.

struct VekMusicData;
struct VekMusic {
  std::shared_ptr<const VekMusicData> data;  // empty: nothing loaded
  bool Fm() const;                           // an AdLib song
};

// The file as given (no extension is added: the formats have many). False
// and the reason in VekSoundError when it is no music this build plays.
bool VekLoadMusic(VekMusic& music, const std::string& name);
// From its start; loop: again from the start at its end, else silence.
// False without a card (for a module) or a chip (for an AdLib song).
bool VekPlayMusic(const VekMusic& music, bool loop);
void VekStopMusic();  // a module fades out over kVekRampFrames after the mixed blocks; a song's notes are let go
bool VekMusicPlaying();
void VekMusicVolume(uint8_t volume);  // 0..255 (255 at start); 0 is silence, for an AdLib song by the card's mixer too
