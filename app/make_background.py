#!/usr/bin/env python3
"""Draws the play scene's background, data/Images/Backgrounds/play.png (540 x 960, drawn at
twice that size on the canvas): a soft vertical gradient with a few blurred light discs and a
faint diagonal weave. Standard library only. Run from the repository root:
    app/make_background.py
The output is committed; rerun only to change the picture."""
import math
import random
import struct
import zlib
from pathlib import Path

OUT = Path("data/Images/Backgrounds/play.png")
W, H = 540, 960
TOP = (78, 170, 196)      # teal
BOTTOM = (52, 96, 170)    # deep blue


def write_png(path, w, h, rows):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def main():
    rng = random.Random(22122026)
    discs = [(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(40, 130), rng.uniform(0.05, 0.12))
             for _ in range(14)]
    rows = bytearray()
    for y in range(H):
        rows.append(0)
        t = y / (H - 1)
        base = [TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3)]
        for x in range(W):
            light = 0.0
            for cx, cy, r, strength in discs:
                d = math.hypot(x - cx, y - cy) / r
                if d < 1.6:
                    light += strength * math.exp(-d * d * 1.8)
            weave = 0.012 * math.sin((x + y) * 0.09) * math.sin((x - y) * 0.09)
            k = light + weave
            rows += bytes(max(0, min(255, int(round(c + (255 - c) * k)))) for c in base)
    write_png(OUT, W, H, rows)


if __name__ == "__main__":
    main()
