// What sound costs a frame of 70 Hz (630 frames of sound at 44.1 kHz): the
// kit's mixer on its own (16 voices and GEM MAZE's module into a block of
// the card's), and the whole machine headless, which also plays the DMA
// blocks through the DSP, runs the card's interrupts and sums speaker, card
// and FM chip, with the module or with the FM song on the chip.
#include <memory>
#include <string>
#include <vector>

#include "benchmark/benchmark.h"
#include "kit/sound.h"
#include "kit/sound_card.h"
#include "platform/clock.h"
#include "platform/machine.h"

namespace {

constexpr uint32_t kFramesAFrame = 44100 / 70;
const std::string kMusic = VEK2_MUSIC_FOLDER;

VekSound Tone(int16_t level, uint32_t frames) {
  VekSound sound;
  sound.channels = 1;
  std::vector<int16_t> samples(frames);
  for (uint32_t i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>(i % 100 < 50 ? level : -level);
  sound.samples = std::make_shared<const std::vector<int16_t>>(std::move(samples));
  return sound;
}

void PowerOn() {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  pc::PowerOn(config);
}

// 16 voices that last the whole run, and the music if a name is given.
void StartSounds(const std::string& music) {
  const VekSound long_tone = Tone(1000, 44100 * 600);
  for (int i = 0; i < kVekVoices; ++i) VekPlaySound(long_tone, 200, static_cast<int8_t>(i * 15 - 120));
  if (music.empty()) return;
  VekMusic tune;
  if (!VekLoadMusic(tune, kMusic + "/" + music) || !VekPlayMusic(tune, true)) std::abort();
}

// The kit's mixer alone: a block of 1024 frames, per 630 frames.
void KitMixer(benchmark::State& state) {
  PowerOn();
  StartSounds("GEMTUNE.MOD");
  std::vector<int16_t> block(2 * kVekMixFrames);
  uint64_t first = 1u << 20;
  for (auto _ : state) {
    vek2::sound::MixBlock(block.data(), first, kVekMixFrames);
    first += kVekMixFrames;
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["share of a 70 Hz frame's 630"] = static_cast<double>(kFramesAFrame) / kVekMixFrames;
  pc::PowerOff();
}

// The headless machine for one 70 Hz frame of machine time.
void MachineFrame(benchmark::State& state, const std::string& music) {
  PowerOn();
  if (music != "-") StartSounds(music);
  for (auto _ : state) pc::Delay(1000 / 70);
  pc::PowerOff();
}

}  // namespace

BENCHMARK(KitMixer)->Name("16 voices and a module, a block of 1024 frames@kit");
BENCHMARK_CAPTURE(MachineFrame, module, std::string("GEMTUNE.MOD"))->Name("machine frame, 16 voices and a module@kit");
BENCHMARK_CAPTURE(MachineFrame, fm, std::string("GEMTUNE.IMF"))->Name("machine frame, 16 voices and an FM song@kit");
BENCHMARK_CAPTURE(MachineFrame, voices, std::string())->Name("machine frame, 16 voices alone@kit");
BENCHMARK_CAPTURE(MachineFrame, silent, std::string("-"))->Name("machine frame, nothing playing@kit");
BENCHMARK_MAIN();
