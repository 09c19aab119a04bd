#!/usr/bin/env python3
"""GEM MAZE's music, written from the notes below: GEMTUNE.MOD, a four-channel
ProTracker module with three small synthesised instruments, and GEMTUNE.IMF,
the same tune for the AdLib's FM chip as an id Software music file (register
writes at 560 ticks a second).

    python3 make_music.py [FOLDER]   (the current folder by default)
"""
import math
import os
import random
import struct
import sys

# The tune: (note, rows) a bar of 16 rows; None is a rest. Notes as names
# with an octave, C-1 the lowest of the module's three octaves.
MELODY = [
    [("E-2", 2), ("G-2", 2), ("B-2", 2), ("G-2", 2), ("A-2", 4), ("E-2", 4)],
    [("D-2", 2), ("F#2", 2), ("A-2", 2), ("F#2", 2), ("G-2", 4), ("D-2", 4)],
    [("C-2", 2), ("E-2", 2), ("G-2", 2), ("E-2", 2), ("F#2", 4), ("B-1", 4)],
    [("E-2", 2), ("G-2", 2), ("B-2", 2), ("D-3", 2), ("E-3", 6), (None, 2)],
]
BASS = [
    [("E-1", 4), ("E-1", 4), ("A-1", 4), ("A-1", 4)],
    [("D-1", 4), ("D-1", 4), ("G-1", 4), ("G-1", 4)],
    [("C-1", 4), ("C-1", 4), ("B-1", 4), ("B-1", 4)],
    [("E-1", 4), ("E-1", 4), ("E-1", 4), ("B-1", 4)],
]
DRUM_ROWS = [0, 4, 8, 12, 14]  # of each bar
ROWS_A_BAR = 16
SPEED = 6          # ticks a row at 50 ticks a second: 120 ms a row
NAMES = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]
# ProTracker's periods for C-1..B-3.
PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]


def semitone(note):
    return NAMES.index(note[:2]) + 12 * (int(note[2]) - 1)


def expand(bars):
    """Each row's note (or None), bar after bar."""
    rows = []
    for bar in bars:
        row_notes = []
        for note, length in bar:
            row_notes.append(note)
            row_notes.extend([None] * (length - 1))
        assert len(row_notes) == ROWS_A_BAR, bar
        rows.extend(row_notes)
    return rows


# ---- The module ------------------------------------------------------------

def instruments():
    lead = bytes((40 if i < 16 else -40) & 0xFF for i in range(32))  # a square wave
    bass = bytes(int(round(60 * (1 - abs(i - 32) / 16.0))) & 0xFF if abs(i - 32) <= 32 else 0
                 for i in range(64))  # a triangle
    rng = random.Random(7)
    drum = bytes(int(rng.uniform(-1, 1) * 100 * math.exp(-i / 300.0)) & 0xFF for i in range(2000))
    # name, data, volume, loop start and length in words (length 1: no loop)
    return [("lead", lead, 40, 0, 16), ("bass", bass, 56, 0, 32), ("drum", drum, 48, 0, 1)]


def module():
    samples = instruments()
    melody, bass = expand(MELODY), expand(BASS)
    rows = len(melody)
    out = bytearray(b"gem maze".ljust(20, b"\0"))
    for name, data, volume, loop_start, loop_length in samples:
        out += name.encode().ljust(22, b"\0")
        out += struct.pack(">HBBHH", len(data) // 2, 0, volume, loop_start, loop_length)
    for _ in range(31 - len(samples)):
        out += b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    patterns = rows // 64
    out += bytes([patterns, 127]) + bytes(range(patterns)).ljust(128, b"\0") + b"M.K."

    def cell(sample, note, effect=0, param=0):
        period = PERIODS[semitone(note)] if note else 0
        return bytes([(sample & 0xF0) | (period >> 8), period & 0xFF, (sample & 0x0F) << 4 | effect, param])

    for p in range(patterns):
        for r in range(64):
            row = p * 64 + r
            channels = [
                cell(1, melody[row]) if melody[row] else cell(0, None),
                cell(2, bass[row]) if bass[row] else cell(0, None),
                cell(3, "C-2") if row % ROWS_A_BAR in DRUM_ROWS else cell(0, None),
                cell(0, None, 0xF, SPEED) if row == 0 else cell(0, None),
            ]
            out += b"".join(channels)
    for _, data, _, _, _ in samples:
        out += data
    return bytes(out)


# ---- The FM song -------------------------------------------------------------

IMF_RATE = 560
TICKS_A_ROW = IMF_RATE * SPEED // 50
# Operator offsets of channels 0-2, and each channel's instrument:
# (modulator, carrier) as (20h, 40h, 60h, 80h, E0h) values, and C0h.
OPERATORS = [(0x00, 0x03), (0x01, 0x04), (0x02, 0x05)]
VOICES = [
    ((0x01, 0x18, 0xF2, 0x54, 0x01), (0x01, 0x00, 0xF3, 0x35, 0x00), 0x0A),  # lead
    ((0x00, 0x10, 0xF4, 0x66, 0x00), (0x01, 0x00, 0xF5, 0x46, 0x00), 0x06),  # bass
    ((0x0F, 0x00, 0xF8, 0x0A, 0x00), (0x0F, 0x00, 0xF8, 0x0A, 0x00), 0x0E),  # drum, noisy
]


def fnum(hz):
    for block in range(8):
        f = round(hz * (1 << (20 - block)) / 49716)
        if f < 1024:
            return f, block
    return 1023, 7


def note_hz(note, octave_up):
    return 440.0 * 2 ** ((semitone(note) + 12 * octave_up - 21) / 12.0)


def song():
    writes = [(0x01, 0x20)]  # waveform select on
    for channel, (mod, car, feedback) in enumerate(VOICES):
        for op, values in zip(OPERATORS[channel], (mod, car)):
            for reg, value in zip((0x20, 0x40, 0x60, 0x80, 0xE0), values):
                writes.append((reg + op, value))
        writes.append((0xC0 + channel, feedback))
    events = []  # (tick, reg, value) in order
    melody, bass = expand(MELODY), expand(BASS)
    for row in range(len(melody)):
        tick = row * TICKS_A_ROW
        for channel, note, up in ((0, melody[row], 1), (1, bass[row], 0)):
            if note:
                f, block = fnum(note_hz(note, up))
                events.append((tick, 0xB0 + channel, 0))  # the note before lets go
                events.append((tick, 0xA0 + channel, f & 0xFF))
                events.append((tick, 0xB0 + channel, 0x20 | block << 2 | f >> 8))
        if row % ROWS_A_BAR in DRUM_ROWS:
            events.append((tick, 0xB2, 0))
            events.append((tick, 0xA2, 0x80))
            events.append((tick, 0xB2, 0x20 | 2 << 2 | 1))
    end = len(melody) * TICKS_A_ROW
    events.append((end, 0xB0, 0))
    events.append((end, 0xB1, 0))
    events.append((end, 0xB2, 0))
    out = bytearray(b"\0\0\0\0")  # type 0: the data from the start
    entries = [(reg, value, 0) for reg, value in writes]
    for i, (tick, reg, value) in enumerate(events):
        following = events[i + 1][0] if i + 1 < len(events) else tick
        entries.append((reg, value, following - tick))
    for reg, value, delay in entries:
        out += struct.pack("<BBH", reg, value, delay)
    return bytes(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(folder, "GEMTUNE.MOD"), "wb") as f:
        f.write(module())
    with open(os.path.join(folder, "GEMTUNE.IMF"), "wb") as f:
        f.write(song())


if __name__ == "__main__":
    main()
