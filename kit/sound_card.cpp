// The Sound Blaster as a DOS game drove it: reset the DSP and wait for AAh,
// ask its version, put a buffer of two blocks in memory that no DMA page
// boundary cuts, point DMA channel 5 at it (auto-initialised), hook IRQ 5,
// then start 16-bit stereo output at 44100 Hz with a block of half the
// buffer. At each block's end the interrupt handler acknowledges it and
// mixes the next frames into the half that was just played.
#include "kit/sound_card.h"

#include "kit/sound.h"
#include "platform/dma.h"
#include "platform/heap.h"
#include "platform/interrupts.h"
#include "platform/machine.h"
#include "platform/sound_blaster.h"
#include "platform/vga.h"

namespace vek2::sound {
namespace {

constexpr uint32_t kBufferFrames = 2 * kVekMixFrames;
constexpr uint32_t kFrameBytes = 4;  // two 16-bit samples
constexpr uint32_t kBufferBytes = kBufferFrames * kFrameBytes;
constexpr uint32_t kWordPage = 0x20000;  // 16-bit DMA stays within 128 KiB
constexpr int kResetPolls = 100;
constexpr uint16_t kPicCommand = 0x20;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint16_t kRate = 44100;

constexpr uint8_t kMixerFmLeft = 0x34;
constexpr uint8_t kMixerFmRight = 0x35;
constexpr uint8_t kMixerLowest = 0x00;  // -62 dB

struct Card {
  bool running = false;
  int16_t* buffer = nullptr;    // kBufferFrames stereo frames
  uint64_t blocks_played = 0;
  bool fm_muted = false;
  uint8_t fm_levels[2] = {};    // the mixer's FM volume before it was muted
};

Card card;

void DspWrite(uint8_t value) {
  while (pc::InPortB(pc::kDspWrite) & 0x80) {
  }
  pc::OutPortB(pc::kDspWrite, value);
}

bool ResetDsp() {
  pc::OutPortB(pc::kDspReset, 1);
  pc::OutPortB(pc::kDspReset, 0);
  for (int i = 0; i < kResetPolls; ++i) {
    if ((pc::InPortB(pc::kDspReadStatus) & 0x80) && pc::InPortB(pc::kDspReadData) == pc::kDspReady) return true;
  }
  return false;
}

uint8_t DspRead() {
  for (int i = 0; i < kResetPolls && !(pc::InPortB(pc::kDspReadStatus) & 0x80); ++i) {
  }
  return pc::InPortB(pc::kDspReadData);
}

uint8_t MixerRead(uint8_t index) {
  pc::OutPortB(pc::kMixerIndex, index);
  return pc::InPortB(pc::kMixerData);
}

void MixerWrite(uint8_t index, uint8_t value) {
  pc::OutPortB(pc::kMixerIndex, index);
  pc::OutPortB(pc::kMixerData, value);
}

void CardInterrupt() {
  pc::InPortB(pc::kDspAck16);
  const uint64_t block = card.blocks_played;
  int16_t* half = card.buffer + 2 * kVekMixFrames * (block % 2);
  card.blocks_played = block + 1;
  MixBlock(half, (block + 2) * kVekMixFrames, kVekMixFrames);
  pc::OutPortB(kPicCommand, kEndOfInterrupt);
}

// Twice the buffer's size, and the half of it that no 128 KiB boundary cuts.
int16_t* DmaBuffer() {
  auto* block = static_cast<uint8_t*>(pc::GetMem(2 * kBufferBytes));
  if (block == nullptr) return nullptr;
  const uint32_t physical = pc::PhysicalAddress(block);
  const uint32_t boundary = (physical / kWordPage + 1) * kWordPage;
  const uint32_t offset = physical + kBufferBytes <= boundary ? 0 : boundary - physical;
  return reinterpret_cast<int16_t*>(block + offset);
}

void ProgramDma(const int16_t* buffer) {
  const int channel = pc::kSoundBlasterDma16;
  const auto select = static_cast<uint8_t>(channel & 3);
  const uint32_t physical = pc::PhysicalAddress(buffer);
  const uint32_t words = kBufferBytes / 2;
  pc::OutPortB(pc::kDma16Mask, static_cast<uint8_t>(pc::kDmaMaskOn | select));
  pc::OutPortB(pc::kDma16FlipFlop, 0);
  pc::OutPortB(pc::kDma16Mode, static_cast<uint8_t>(pc::kDmaModeSingle | pc::kDmaModeAutoInit | pc::kDmaModeRead | select));
  pc::OutPortB(pc::DmaAddressPort(channel), static_cast<uint8_t>((physical >> 1) & 0xFF));
  pc::OutPortB(pc::DmaAddressPort(channel), static_cast<uint8_t>((physical >> 9) & 0xFF));
  pc::OutPortB(pc::DmaPagePort(channel), static_cast<uint8_t>((physical >> 16) & 0xFE));
  pc::OutPortB(pc::DmaCountPort(channel), static_cast<uint8_t>((words - 1) & 0xFF));
  pc::OutPortB(pc::DmaCountPort(channel), static_cast<uint8_t>((words - 1) >> 8));
  pc::OutPortB(pc::kDma16Mask, select);
}

// The kit's sound as a program starts: no card started, nothing playing.
void PowerOnSound() {
  card = Card{};
  ResetVoices();
  ResetMusic();
}
[[maybe_unused]] const bool kPowerOnSoundRegistered = pc::RegisterPowerOnReset(PowerOnSound);

}  // namespace

// A power-on puts the machine's own interrupt handlers back: the card is
// then started anew in the new machine.
bool CardRunning() { return card.running && pc::GetIntVec(pc::kSoundBlasterInterrupt) == &CardInterrupt; }

bool StartCard() {
  if (CardRunning()) return true;
  if (!ResetDsp()) return false;
  DspWrite(pc::dsp::kVersion);
  const uint8_t major = DspRead();
  DspRead();
  if (major < pc::kDspVersionMajor) return false;  // 16-bit stereo needs a Sound Blaster 16
  card.buffer = DmaBuffer();
  if (card.buffer == nullptr) return false;
  MixBlock(card.buffer, 0, kBufferFrames);
  pc::SetIntVec(pc::kSoundBlasterInterrupt, &CardInterrupt);
  ProgramDma(card.buffer);
  DspWrite(pc::dsp::kSpeakerOn);
  DspWrite(pc::dsp::kOutputRate);
  DspWrite(static_cast<uint8_t>(kRate >> 8));
  DspWrite(static_cast<uint8_t>(kRate & 0xFF));
  const uint32_t block_samples = 2 * kVekMixFrames;
  DspWrite(pc::dsp::kPlay16 | pc::dsp::kAutoInit | pc::dsp::kFifo);
  DspWrite(pc::dsp::kModeSigned | pc::dsp::kModeStereo);
  DspWrite(static_cast<uint8_t>((block_samples - 1) & 0xFF));
  DspWrite(static_cast<uint8_t>((block_samples - 1) >> 8));
  card.running = true;
  return true;
}

// The DMA count says how many words of the buffer are still to go in this
// round; reading it brings in every interrupt due before.
uint64_t CardFrame() {
  if (!CardRunning()) return 0;
  pc::OutPortB(pc::kDma16FlipFlop, 0);
  uint32_t count = pc::InPortB(pc::DmaCountPort(pc::kSoundBlasterDma16));
  count |= static_cast<uint32_t>(pc::InPortB(pc::DmaCountPort(pc::kSoundBlasterDma16))) << 8;
  const uint32_t words = kBufferBytes / 2;
  const uint32_t frame_in_buffer = (words - 1 - count % words) / 2;
  const uint64_t block = card.blocks_played;
  const uint32_t block_start = kVekMixFrames * static_cast<uint32_t>(block % 2);
  const uint32_t into_block = frame_in_buffer >= block_start ? frame_in_buffer - block_start : 0;
  return block * kVekMixFrames + into_block;
}

uint64_t MixedEnd() { return CardRunning() ? (card.blocks_played + 2) * kVekMixFrames : 0; }

void MuteFmOnMixer(bool mute) {
  if (!mute && !card.fm_muted) return;
  if (mute) {
    // A program that set the FM volume since (or reset the mixer) gave the
    // level to come back to.
    const uint8_t left = MixerRead(kMixerFmLeft);
    const uint8_t right = MixerRead(kMixerFmRight);
    if (card.fm_muted && left == kMixerLowest && right == kMixerLowest) return;
    card.fm_levels[0] = left;
    card.fm_levels[1] = right;
  }
  MixerWrite(kMixerFmLeft, mute ? kMixerLowest : card.fm_levels[0]);
  MixerWrite(kMixerFmRight, mute ? kMixerLowest : card.fm_levels[1]);
  card.fm_muted = mute;
}

}  // namespace vek2::sound
