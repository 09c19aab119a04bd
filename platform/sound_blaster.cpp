/*
 * Plays the card's sound one output frame at a time from DMA samples, steered by command bytes the
 * program writes to a port. Write gathers a command and its arguments, Run carries it out, and
 * Frame then fetches samples as playing time reaches them. The end of a block marks an interrupt
 * as due, which TakeInterrupt hands out. Port accesses that touch playback call SyncSound first,
 * so that sound before the access is made with the old state.
 */
#include "platform/sound_blaster.h"

#include <algorithm>

#include "platform/machine.h"

namespace pc::devices {
namespace {

constexpr uint32_t kTimeConstantClock = 1000000;
constexpr uint32_t kLowestRate = 4000;
constexpr uint32_t kHighestRate = 48000;

uint32_t Word(uint8_t low, uint8_t high) { return static_cast<uint32_t>(low) | static_cast<uint32_t>(high) << 8; }

}  // namespace

// A command not listed takes no arguments, so it runs at once and the next byte is read as a new
// command.
int SoundBlaster::ArgumentCount(uint8_t command) {
  if ((command & 0xF0) == dsp::kPlay16 || (command & 0xF0) == dsp::kPlay8) return 3;
  switch (command) {
    case dsp::kDirect8:
    case dsp::kTimeConstant:
    case dsp::kInvert:
      return 1;
    case dsp::kSingle8:
    case dsp::kOutputRate:
    case dsp::kInputRate:
    case dsp::kBlockSize:
      return 2;
    default:
      return 0;
  }
}

// An answer waits at 22Ah; the oldest is lost when too many wait.
void SoundBlaster::Answer(uint8_t value) {
  if (output_count_ == kAnswers) {
    output_first_ = (output_first_ + 1) % kAnswers;
    --output_count_;
  }
  output_[(output_first_ + output_count_) % kAnswers] = value;
  ++output_count_;
}

// The rate, the block size and the mixer keep their values. The ready answer comes last because
// the queue is emptied first.
void SoundBlaster::Reset() {
  output_first_ = output_count_ = 0;
  args_count_ = 0;
  wanted_ = -1;
  speaker_ = false;
  transfer_ = Transfer{};
  due_ = due16_ = false;
  asserted8_ = asserted16_ = false;
  direct_ = 0;
  Answer(kDspReady);
}

void SoundBlaster::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case kDspReset:
      machine_.SyncSound();
      // A reset takes two writes, bit 0 set and then clear; a clear without a set before it does
      // nothing.
      if (value & 1) {
        resetting_ = true;
      } else if (resetting_) {
        resetting_ = false;
        Reset();
      }
      return;
    case kDspWrite:
      machine_.SyncSound();
      Write(value);
      return;
    case kMixerIndex:
      mixer_index_ = value;
      return;
    case kMixerData:
      machine_.SyncSound();  // the volumes change from now on
      mixer_.Write(mixer_index_, value);
      return;
    default:
      return;
  }
}

uint8_t SoundBlaster::In(uint16_t port) {
  switch (port) {
    case kDspReadData: {
      if (output_count_ == 0) return 0xFF;
      const uint8_t value = output_[output_first_];
      output_first_ = (output_first_ + 1) % kAnswers;
      --output_count_;
      return value;
    }
    case kDspWrite:
      return 0x7F;  // always ready for the next byte
    case kDspReadStatus:
      machine_.SyncSound();
      // Reading the status also acknowledges the 8-bit interrupt; until then TakeInterrupt gives
      // out no further one. Bit 7 of the result tells whether an answer is waiting.
      asserted8_ = false;
      return output_count_ == 0 ? 0x7F : 0xFF;
    case kDspAck16:
      machine_.SyncSound();
      asserted16_ = false;
      return 0xFF;
    case kMixerIndex:
      return mixer_index_;
    case kMixerData:
      return mixer_.Read(mixer_index_);
    default:
      return PortBus::kOpenBus;
  }
}

void SoundBlaster::Write(uint8_t value) {
  // A negative wanted_ means the next byte is a command. One without arguments passes the check
  // below straight away; kBlockSize followed by FFh and 03h runs on its third byte and sets 1024
  // samples.
  if (wanted_ < 0) {
    command_ = value;
    args_count_ = 0;
    wanted_ = ArgumentCount(value);
  } else {
    args_[static_cast<size_t>(args_count_++)] = value;
  }
  if (args_count_ < wanted_) return;
  wanted_ = -1;
  Run(command_, args_.data());
}

void SoundBlaster::Run(uint8_t command, const uint8_t* args) {
  if ((command & 0xF0) == dsp::kPlay16 || (command & 0xF0) == dsp::kPlay8) {
    if (command & 0x08) return;  // recording: there is no input here
    // The length arrives as the count less one. It counts samples, not frames, so stereo uses up
    // two a frame.
    Start((command & 0xF0) == dsp::kPlay16, (command & dsp::kAutoInit) != 0, args[0], Word(args[1], args[2]) + 1);
    return;
  }
  switch (command) {
    case dsp::kDirect8:
      direct_ = (static_cast<int32_t>(args[0]) - 128) << 8;
      break;
    case dsp::kSingle8:
    case dsp::kHighSpeedSingle8:
      // The high-speed form brings no length of its own and uses the block size set earlier.
      Start(false, false, 0, command == dsp::kSingle8 ? Word(args[0], args[1]) + 1 : block_size_);
      break;
    case dsp::kAuto8:
    case dsp::kHighSpeedAuto8:
      Start(false, true, 0, block_size_);
      break;
    case dsp::kTimeConstant:
      // The argument is at most 255, so the divisor is never zero. A6h (166) gives 1000000 / 90 =
      // 11111 Hz; FFh gives 1000000, which SetRate clamps to 48000.
      SetRate(kTimeConstantClock / (256u - args[0]));
      break;
    case dsp::kOutputRate:
    case dsp::kInputRate:
      SetRate(Word(args[1], args[0]));  // high byte first
      break;
    case dsp::kBlockSize:
      block_size_ = Word(args[0], args[1]) + 1;
      break;
    case dsp::kPause8:
    case dsp::kPause16:
      transfer_.paused = true;
      break;
    case dsp::kContinue8:
    case dsp::kContinue16:
      transfer_.paused = false;
      break;
    case dsp::kExitAuto8:
    case dsp::kExitAuto16:
      // The block now playing still runs to its end; BlockEnded then stops instead of reloading.
      transfer_.leave_after_block = true;
      break;
    case dsp::kSpeakerOn:
      speaker_ = true;
      break;
    case dsp::kSpeakerOff:
      speaker_ = false;
      break;
    case dsp::kSpeakerStatus:
      Answer(speaker_ ? 0xFF : 0x00);
      break;
    case dsp::kInvert:
      Answer(static_cast<uint8_t>(~args[0]));
      break;
    case dsp::kVersion:
      Answer(kDspVersionMajor);
      Answer(kDspVersionMinor);
      break;
    case dsp::kIrq8:
    case dsp::kIrq16:
      due_ = true;
      due16_ = command == dsp::kIrq16;
      machine_.SoundInterruptDue();
      break;
    default:  // commands of other cards change nothing here
      break;
  }
}

void SoundBlaster::SetRate(uint32_t hz) {
  rate_ = std::clamp(hz, kLowestRate, kHighestRate);
  // Frame derives its position from frames * rate_, so counting starts again from the samples
  // already fetched. Otherwise going from 11025 to 22050 Hz after 44100 frames would move the
  // position from sample 11025 to 22050 and drain the difference from the DMA channel at once.
  transfer_.base = transfer_.fetched;
  transfer_.frames = 0;
}

// Replaces the whole transfer, so nothing of the one before carries over. The rate is kept outside
// it and stays.
void SoundBlaster::Start(bool words, bool auto_init, uint8_t mode, uint32_t samples) {
  Transfer t;
  t.active = true;
  t.words = words;
  t.stereo = (mode & dsp::kModeStereo) != 0;
  t.is_signed = (mode & dsp::kModeSigned) != 0;
  t.auto_init = auto_init;
  t.block = samples;
  t.left = samples;
  transfer_ = t;
}

// Brings every format to signed 16-bit scale: unsigned 80h and unsigned 8000h both become 0, and
// unsigned FFh becomes 127 * 256 = 32512.
int32_t SoundBlaster::TakeSample(bool words, bool is_signed) {
  uint8_t unit[2] = {0, 0};
  if (!machine_.dma.Take(words ? kSoundBlasterDma16 : kSoundBlasterDma8, unit)) return 0;
  if (words) {
    auto value = static_cast<uint16_t>(unit[0] | unit[1] << 8);
    return is_signed ? static_cast<int16_t>(value) : static_cast<int32_t>(value) - 32768;
  }
  return is_signed ? static_cast<int8_t>(unit[0]) * 256 : (static_cast<int32_t>(unit[0]) - 128) * 256;
}

// One sample frame from the DMA channel; a stalled channel gives silence.
void SoundBlaster::Fetch() {
  Transfer& t = transfer_;
  t.last[0][0] = t.last[1][0];
  t.last[0][1] = t.last[1][1];
  if (!t.active) {
    t.last[1][0] = t.last[1][1] = 0;
    // Silence after the end counts as fetched too; without this the loop in Frame would never
    // reach its sample.
    ++t.fetched;
    return;
  }
  int32_t left = TakeSample(t.words, t.is_signed);
  int32_t right = t.stereo ? TakeSample(t.words, t.is_signed) : left;
  t.last[1][0] = left;
  t.last[1][1] = right;
  ++t.fetched;
  uint32_t used = t.stereo ? 2 : 1;
  // Stops at zero: a stereo frame with one sample left would otherwise wrap the unsigned count
  // round.
  t.left = t.left > used ? t.left - used : 0;
  if (t.left == 0) BlockEnded();
}

void SoundBlaster::BlockEnded() {
  Transfer& t = transfer_;
  due_ = true;
  due16_ = t.words;
  if (t.auto_init && !t.leave_after_block) {
    t.left = t.block;
  } else {
    t.active = false;
  }
}

// Sample k of the card plays at time k / rate; the output frame between two
// samples takes the straight line between them. At 44100 Hz every frame is
// one sample, unchanged.
void SoundBlaster::Frame(int32_t& left, int32_t& right) {
  left = right = 0;
  Transfer& t = transfer_;
  // The frame count stands still during a pause, so the transfer goes on from the same place.
  if (!t.active || t.paused) {
    if (speaker_) left = right = direct_;
    return;
  }
  // With a rate of 11025 and base 0, frame 5 gives 55125: k is 1 and rest 11025, a quarter of the
  // way from sample 1 to sample 2.
  const uint64_t position = t.frames * rate_;
  const uint64_t k = t.base + position / kOutputRate;
  const uint64_t rest = position % kOutputRate;
  ++t.frames;
  while (t.fetched <= k) Fetch();
  // The sample after k is fetched only when the line needs it, since a fetch uses up DMA data and
  // may end the block.
  if (rest != 0 && t.fetched <= k + 1) Fetch();
  // last[1] holds sample fetched - 1, last[0] the one before.
  const int at = t.fetched - 1 == k ? 1 : 0;
  int32_t l = t.last[at][0];
  int32_t r = t.last[at][1];
  if (rest != 0) {
    // The product needs 64 bits: a step of 65535 times a rest of 44099 is beyond 32.
    l += static_cast<int32_t>((t.last[1][0] - l) * static_cast<int64_t>(rest) / kOutputRate);
    r += static_cast<int32_t>((t.last[1][1] - r) * static_cast<int64_t>(rest) / kOutputRate);
  }
  // Checked only after fetching, so with the speaker off a transfer still advances and its blocks
  // still end.
  if (!speaker_) return;
  left = l;
  right = r;
}

bool SoundBlaster::TakeInterrupt() {
  if (!due_) return false;
  // Cleared even if the last interrupt of this width is unacknowledged, so the new one is dropped,
  // not kept for later. The two widths don't hold each other up.
  due_ = false;
  bool& asserted = due16_ ? asserted16_ : asserted8_;
  if (asserted) return false;  // the last one is still unacknowledged
  asserted = true;
  return true;
}

}  // namespace pc::devices
