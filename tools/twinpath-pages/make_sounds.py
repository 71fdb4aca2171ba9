#!/usr/bin/env python3
"""Writes the six packaged sound effects (data/Sound/<name>.wav), synthesised here from sine
tones with short envelopes: 22050 Hz, 16-bit mono. Run again to regenerate; the output is the
same every time (no randomness)."""
import math
import os
import struct
import sys
import wave

RATE = 22050


def tone(freq_from, freq_to, seconds, volume=0.5, attack=0.005, harmonics=(1.0, 0.3)):
    n = int(RATE * seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / n
        freq = freq_from + (freq_to - freq_from) * t
        phase += 2 * math.pi * freq / RATE
        env = min(1.0, (i / RATE) / attack) * (1 - t) ** 2
        s = sum(a * math.sin(phase * (k + 1)) for k, a in enumerate(harmonics))
        out.append(volume * env * s / sum(harmonics))
    return out


def notes(freqs, step, length, volume=0.45):
    total = int(RATE * (step * (len(freqs) - 1) + length))
    out = [0.0] * total
    for k, f in enumerate(freqs):
        start = int(RATE * step * k)
        for i, v in enumerate(tone(f, f, length, volume, harmonics=(1.0, 0.4, 0.15))):
            out[start + i] += v
    return out


SOUNDS = {
    "button": tone(1400, 1100, 0.04, 0.45),
    "pop": tone(900, 380, 0.09, 0.6),
    "special": notes([1319, 1568, 2093, 2637], 0.045, 0.12, 0.35),
    "true": notes([784, 1175], 0.09, 0.25),
    "completed": notes([523, 659, 784, 1047], 0.14, 0.45),
    "failed": notes([392, 349, 311, 262], 0.17, 0.4),
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(32767 * s * scale)) for s in samples))


def main():
    root = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "..", "..", "data", "Sound")
    os.makedirs(out_dir, exist_ok=True)
    for name, samples in SOUNDS.items():
        path = os.path.join(out_dir, name + ".wav")
        tmp = path + ".tmp"
        write(tmp, samples)
        os.replace(tmp, path)
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
