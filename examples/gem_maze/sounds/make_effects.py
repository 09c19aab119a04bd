#!/usr/bin/env python3
"""GEM MAZE's sampled effects, synthesised: one WAV file an event, 8-bit
mono at 11025 Hz as games of the time kept them (the kit resamples them to
44.1 kHz), written with Python's own wave module.

    python3 make_effects.py [FOLDER]   (the current folder by default)
"""
import math
import os
import random
import sys
import wave

RATE = 11025


def tone(freqs, seconds, shape="sine", decay=6.0, volume=0.6):
    """Notes one after the other, each seconds long, fading as it sounds."""
    out = []
    for f in freqs:
        n = int(seconds * RATE)
        for i in range(n):
            t = i / RATE
            phase = (f * t) % 1.0
            if shape == "square":
                v = 1.0 if phase < 0.5 else -1.0
            elif shape == "triangle":
                v = 4 * abs(phase - 0.5) - 1
            else:
                v = math.sin(2 * math.pi * phase)
            env = math.exp(-decay * t) * min(1.0, i / 40.0) * min(1.0, (n - i) / 40.0)
            out.append(v * env * volume)
    return out


def noise(seconds, decay, volume=0.5, seed=1):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    return [rng.uniform(-1, 1) * math.exp(-decay * i / RATE) * volume * min(1.0, (n - i) / 40.0) for i in range(n)]


def mix(*parts):
    length = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(length)]


EFFECTS = {
    "GEMSTART.WAV": lambda: tone([440, 660, 880], 0.09, "triangle", 4),
    "GEMPICK.WAV": lambda: tone([988, 1319], 0.06, "sine", 10, 0.7),
    "GEMHURT.WAV": lambda: mix(tone([196, 147], 0.12, "square", 8, 0.35), noise(0.2, 15, 0.4)),
    "GEMDOOR.WAV": lambda: tone([523, 659, 784], 0.1, "triangle", 3),
    "GEMWIN.WAV": lambda: tone([523, 659, 784, 1047], 0.14, "triangle", 2),
    "GEMOVER.WAV": lambda: tone([392, 330, 262], 0.22, "square", 3, 0.3),
}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(128 + int(round(max(-1, min(1, s)) * 127)) for s in samples))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, make in EFFECTS.items():
        write(os.path.join(folder, name), make())


if __name__ == "__main__":
    main()
