#!/usr/bin/python3
"""Synthesises the further clips of the six effect groups (data/Sound/<name>_2.wav and _3.wav,
22050 Hz 16-bit mono; the first clip of each group comes from tools/twinpath-pages/make_sounds.py)
and the music data/Sound/beautiful_relaxing_music.ogg: a calm 64-second loop of soft pads, a
bass and a pentatonic bell melody. Every note of the music rises and falls on a raised cosine
(20 ms in, 50 ms out; 0.6 s out for the pads), so none starts or stops with a click. Notes that
ring past the end of the loop are folded back onto its start, so the loop joins without one
either. Deterministic (fixed seed).

Run from the repository root (needs python3-numpy and sox):
    tools/content/make_sounds.py"""
import subprocess
import tempfile
import wave
from pathlib import Path

import numpy as np

RATE = 22050
OUT = Path("data/Sound")


def write_wav(path, samples, rate=RATE):
    data = np.clip(samples, -1, 1)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes((data * 32767).astype("<i2").tobytes())


def env(n, attack, release_power=2.0):
    t = np.arange(n) / RATE
    a = np.minimum(1.0, t / max(attack, 1e-4))
    return a * (1 - np.arange(n) / n) ** release_power


def sweep(f0, f1, seconds, harmonics=(1.0, 0.35, 0.15), attack=0.004, power=2.0, vol=0.5):
    n = int(RATE * seconds)
    freq = np.linspace(f0, f1, n)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    s = sum(a * np.sin(phase * (k + 1)) for k, a in enumerate(harmonics)) / sum(harmonics)
    return vol * s * env(n, attack, power)


def seq(parts):
    """parts: (start seconds, samples); mixed into one clip."""
    end = max(int(start * RATE) + len(p) for start, p in parts)
    out = np.zeros(end)
    for start, p in parts:
        i = int(start * RATE)
        out[i:i + len(p)] += p
    return out


def note(freq, seconds, vol=0.4, power=2.5):
    return sweep(freq, freq, seconds, (1.0, 0.5, 0.25, 0.1), 0.006, power, vol)


def smooth(samples, attack=0.02, release=0.05):
    """A raised-cosine rise and fall at the two ends of a note: a sharp start or stop puts a
    burst of broadband energy into the track, heard as a click (twinpath-levelcheck listens
    for them)."""
    n = len(samples)
    a = min(n // 2, int(RATE * attack))
    r = min(n - a, int(RATE * release))
    out = samples.copy()
    if a > 0:
        out[:a] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    if r > 0:
        out[n - r:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(1, r + 1) / r)
    return out


def music_note(freq, seconds, vol, power):
    return smooth(note(freq, seconds, vol, power))


EFFECTS = {
    "button_2": lambda: sweep(900, 700, 0.06, vol=0.45),
    "button_3": lambda: sweep(760, 980, 0.06, vol=0.4),
    "pop_2": lambda: sweep(520, 1100, 0.12, power=3, vol=0.5),
    "pop_3": lambda: sweep(620, 1240, 0.11, (1.0, 0.2), power=3, vol=0.5),
    "special_2": lambda: seq([(0, note(784, 0.25)), (0.07, note(1175, 0.3))]),
    "special_3": lambda: seq([(0, note(659, 0.25)), (0.07, note(988, 0.3)), (0.14, note(1319, 0.3, 0.3))]),
    "true_2": lambda: seq([(0, note(523, 0.3)), (0.1, note(659, 0.3)), (0.2, note(784, 0.45))]),
    "true_3": lambda: seq([(0, note(587, 0.3)), (0.1, note(740, 0.3)), (0.2, note(880, 0.45))]),
    "completed_2": lambda: seq([(0.15 * k, note(f, 0.6)) for k, f in enumerate((523, 659, 784, 1047))]),
    "completed_3": lambda: seq([(0.12 * k, note(f, 0.7)) for k, f in enumerate((392, 523, 659, 784, 1047))]),
    "failed_2": lambda: seq([(0.22 * k, note(f, 0.5, power=1.5)) for k, f in enumerate((392, 370, 330, 294))]),
    "failed_3": lambda: seq([(0, sweep(330, 196, 0.9, (1.0, 0.4), 0.01, 1.5, 0.45))]),
}


def music(seconds=64, bpm=60):
    """Four bars of chords per 16 s, four times; a bell melody on a pentatonic scale."""
    n = int(RATE * seconds)
    out = np.zeros(n + RATE * 8)  # room for tails, folded back afterwards
    rng = np.random.default_rng(7)
    beat = 60 / bpm
    chords = [(220.0, 261.6, 329.6), (174.6, 220.0, 261.6), (130.8, 164.8, 196.0), (196.0, 246.9, 293.7)]
    scale = [440.0, 493.9, 554.4, 659.3, 740.0, 880.0, 987.8]
    t_bar = 4 * beat
    bars = int(seconds / t_bar)

    def add(start, samples):
        i = int(start * RATE)
        out[i:i + len(samples)] += samples

    for bar in range(bars):
        root = chords[bar % 4]
        start = bar * t_bar
        for f in root:  # soft pad: slow attack, long release
            m = int(RATE * t_bar * 1.6)
            t = np.arange(m) / RATE
            pad = (np.sin(2 * np.pi * f * t) + 0.3 * np.sin(2 * np.pi * f * 2.003 * t)) / 1.3
            shape = np.minimum(1, t / 1.2) * np.exp(-np.maximum(0, t - t_bar) / 0.9)
            add(start, smooth(0.06 * pad * shape, 0.02, 0.6))
        add(start, music_note(root[0] / 2, t_bar * 0.9, 0.12, 1.2))  # bass
        for b in range(4):  # melody: one or two bell notes a beat
            if rng.random() < 0.8:
                f = scale[rng.integers(len(scale))]
                add(start + b * beat, music_note(f, 1.8, 0.08, 3.5))
            if rng.random() < 0.3:
                f = scale[rng.integers(len(scale))]
                add(start + b * beat + beat / 2, music_note(f, 1.4, 0.06, 3.5))
    loop = out[:n].copy()
    tail = out[n:]
    loop[:len(tail)] += tail  # what rings past the end sounds at the start of the next turn
    loop /= max(1e-9, np.abs(loop).max()) / 0.6
    return loop


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wav(OUT / f"{name}.wav", make())
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / "music.wav"
        write_wav(wav, music())
        subprocess.run(["sox", str(wav), "-C", "3", str(OUT / "beautiful_relaxing_music.ogg")], check=True)


if __name__ == "__main__":
    main()
