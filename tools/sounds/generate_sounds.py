#!/usr/bin/env python3
"""Synthesises the game's short sound effects as 16-bit mono WAV files.

Deterministic: the same files on every run, so regenerating changes nothing
unless the recipes below change.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def pop(duration=0.12, start_hz=900.0, end_hz=300.0):
    """A bubble pop: a falling chirp with a fast decay."""
    n = int(RATE * duration)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        hz = start_hz + (end_hz - start_hz) * t
        phase += 2 * math.pi * hz / RATE
        out.append(math.sin(phase) * (1 - t) ** 3 * 0.8)
    return out


def main(root):
    write_wav(os.path.join(root, "sounds", "demo_pop.wav"), pop())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Resources"))
