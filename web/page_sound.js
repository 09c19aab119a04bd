// The machine's sound (speaker, Sound Blaster and FM chip, mixed by the
// program's machine) comes in runs of frames, each played on the audio
// clock at its own time plus a latency that covers a run; the console's
// bell is a square wave of its own.
const kRecordedRuns = 1000;  // 46 s
export const speaker = {
  context: null,
  oscillator: null,
  gain: null,
  offset: 0,      // audio time minus page time
  volume: 0.08,
  start() {
    if (this.context) {
      if (this.context.state === 'suspended') this.context.resume();
      return;
    }
    const Context = window.AudioContext ?? window.webkitAudioContext;
    if (!Context) return;
    this.context = new Context();
    this.oscillator = this.context.createOscillator();
    this.oscillator.type = 'square';
    this.gain = this.context.createGain();
    this.gain.gain.value = 0;
    this.oscillator.connect(this.gain).connect(this.context.destination);
    this.oscillator.start();
    this.offset = this.context.currentTime - performance.now() / 1000;
  },
  latency: 0.08,   // seconds behind the machine: a run of 46 ms and a margin
  scheduled: 0,    // frames scheduled, for tests
  loudest: 0,      // the loudest sample scheduled, of 1
  // The runs scheduled, the latest kRecordedRuns of them, for tests: each
  // its page time (seconds), frames, and the root mean square of its
  // samples (of 1).
  runs: [],
  // count stereo 16-bit frames at ptr, the first at page time seconds.
  sound(seconds, ptr, count) {
    if (!this.context) return;
    const buffer = this.context.createBuffer(2, count, 44100);
    const samples = Module.HEAP16.subarray(ptr >> 1, (ptr >> 1) + 2 * count);
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    let squares = 0;
    for (let i = 0; i < count; ++i) {
      left[i] = samples[2 * i] / 32768;
      right[i] = samples[2 * i + 1] / 32768;
      this.loudest = Math.max(this.loudest, Math.abs(left[i]), Math.abs(right[i]));
      squares += left[i] * left[i] + right[i] * right[i];
    }
    this.runs.push({ seconds, frames: count, rms: Math.sqrt(squares / (2 * count)) });
    if (this.runs.length > kRecordedRuns) this.runs.shift();
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.context.destination);
    source.start(Math.max(this.context.currentTime, seconds + this.offset + this.latency));
    this.scheduled += count;
  },
  // The bell from page time seconds on: hz, or silence for 0.
  tone(seconds, hz) {
    if (!this.context) return;
    const at = Math.max(this.context.currentTime, seconds + this.offset + 0.03);
    if (hz > 0) this.oscillator.frequency.setValueAtTime(Math.min(hz, 20000), at);
    this.gain.gain.setValueAtTime(hz > 0 ? this.volume : 0, at);
  },
  beep() {
    if (!this.context) return;
    const now = performance.now() / 1000;
    this.tone(now, 800);
    this.tone(now + 0.12, 0);
  },
};
