#!/usr/bin/env python3
"""Draws the plain UI pictures in data/Images/UI (tile, button, panel, particle dot, line
texture) and writes them as PNG with only the standard library. Run from the repository root:
    tools/twinpath-gallery/make_pictures.py
The output is committed; rerun only to change the pictures."""
import math
import struct
import zlib
from pathlib import Path

OUT = Path("data/Images/UI")


def write_png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            r, g, b, a = (max(0, min(255, int(round(v)))) for v in pixel(x + 0.5, y + 0.5))
            rows += bytes((r, g, b, a))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def rounded_box_distance(x, y, w, h, r):
    # Signed distance to a rounded rectangle centred in a w x h picture.
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


def rounded(w, h, r, fill_top, fill_bottom, border, border_width):
    def pixel(x, y):
        d = rounded_box_distance(x, y, w, h, r)
        a = coverage(d)
        t = y / h
        col = [fill_top[i] + (fill_bottom[i] - fill_top[i]) * t for i in range(3)]
        inner = coverage(d + border_width)
        col = [border[i] + (col[i] - border[i]) * inner for i in range(3)]
        return (*col, 255 * a)
    return pixel


def dot(x, y, size=64):
    d = math.hypot(x - size / 2, y - size / 2) / (size / 2)
    a = max(0.0, 1 - d) ** 1.5
    return (255, 255, 255, 255 * a)


def line_texture(x, y, w=64, h=32):
    # A band with crisp edges, a bright core and a soft repeat along its length: reads as a
    # glowing path when tinted.
    v = abs(y - h / 2) / (h / 2)
    edge = coverage((v - 0.92) * h / 2)
    core = max(0.0, 1 - v * 1.6)
    stripe = 0.8 + 0.2 * math.cos(2 * math.pi * x / w)
    c = 255 * min(1.0, 0.55 + 0.45 * core) * stripe
    return (c, c, c, 255 * edge)


def circle(x, y, size=64):
    d = math.hypot(x - size / 2, y - size / 2) - (size / 2 - 1)
    shade = 255 - 40 * (y / size)
    return (shade, shade, shade, 255 * coverage(d))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write_png(OUT / "tile.png", 128, 136,
              rounded(128, 136, 22, (255, 252, 240), (236, 226, 205), (176, 150, 112), 5))
    write_png(OUT / "button.png", 256, 112,
              rounded(256, 112, 40, (255, 255, 255), (214, 214, 214), (120, 120, 120), 4))
    write_png(OUT / "panel.png", 256, 256,
              rounded(256, 256, 48, (255, 255, 255), (238, 238, 238), (200, 200, 200), 3))
    write_png(OUT / "dot.png", 64, 64, dot)
    write_png(OUT / "line.png", 64, 32, line_texture)
    write_png(OUT / "circle.png", 64, 64, circle)


if __name__ == "__main__":
    main()
