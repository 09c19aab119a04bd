// The kit's side of the Sound Blaster: finding the card and starting it
// (kit/sound_card.cpp), the mixer that fills each block at its interrupt
// (kit/sound_mix.cpp) and the music mixed in (kit/music.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vek2::sound {

// Resets and starts the card on first use in this machine: 16-bit stereo at
// 44.1 kHz by auto-initialised DMA over two blocks. False without a card,
// or without the program memory for its buffer.
bool StartCard();
bool CardRunning();
// The kit's frame the card plays now (0 at its start).
uint64_t CardFrame();
// The first frame not yet mixed: sounds start here at the earliest.
uint64_t MixedEnd();
// The FM chip's volume on the card's mixer (34h/35h): muted, at its lowest
// (again, where a program has set it since); else back at the levels it had
// before.
void MuteFmOnMixer(bool mute);

// Mixes frames first..first + count - 1 into out (stereo, 16-bit).
void MixBlock(int16_t* out, uint64_t first, size_t count);
// A new machine: every voice and the music let go, untouched.
void ResetVoices();
void ResetMusic();
// Adds the music's next count frames to the sums (stereo).
void MixMusic(int32_t* sums, size_t count);

}  // namespace vek2::sound
