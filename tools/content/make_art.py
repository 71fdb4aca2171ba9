#!/usr/bin/python3
"""Draws the collection art and the UI's own pieces:
  data/Images/<bg>.png            backgrounds, 540 x 960 RGB (stretched over the 1080 x 1920 canvas)
  data/Images/Previews/<bg>.png   their small previews, 180 x 320 RGB
  data/Pets/pet_<name>_<1|2|3>.png three stages per pet, 256 x 256 RGBA, from Noto Color Emoji
  data/Images/UI/<piece>.png      stars, hearts, coins, locks, the header, green/grey buttons,
                                  the home page's art and the rays behind a reward
Everything is drawn at 4x and scaled down, so edges stay smooth at the size the game draws.

Run from the repository root (needs python3-pil):
    tools/content/make_art.py"""
import math
import random
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
SS = 4  # supersampling

BACKGROUNDS = {  # name: (top colour, bottom colour, spot colour, spot style)
    "bg_meadow": ((140, 206, 250), (150, 214, 120), (255, 255, 255), "clouds"),
    "bg_ocean": ((32, 120, 200), (10, 40, 110), (150, 220, 255), "bubbles"),
    "bg_sunset": ((255, 170, 90), (150, 60, 130), (255, 230, 160), "sun"),
    "bg_forest": ((110, 170, 110), (30, 80, 50), (200, 255, 180), "bubbles"),
    "bg_desert": ((250, 210, 140), (200, 120, 60), (255, 240, 200), "sun"),
    "bg_night": ((20, 24, 70), (60, 40, 110), (255, 255, 220), "stars"),
    "bg_candy": ((255, 190, 220), (190, 160, 255), (255, 255, 255), "bubbles"),
    "bg_snow": ((200, 225, 245), (245, 250, 255), (255, 255, 255), "stars"),
    "bg_lagoon": ((90, 220, 210), (20, 120, 160), (230, 255, 250), "clouds"),
    "bg_aurora": ((10, 30, 60), (40, 140, 120), (170, 255, 200), "stars"),
}

PETS = {  # the pet table's picture names: emoji per pet
    "cat": "🐱", "dog": "🐶", "rabbit": "🐰", "fox": "🦊", "panda": "🐼", "penguin": "🐧",
    "owl": "🦉", "frog": "🐸", "hamster": "🐹", "turtle": "🐢", "unicorn": "🦄", "dragon": "🐲",
}


def emoji(ch, px):
    f = ImageFont.truetype(EMOJI, 109)
    canvas = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((80, 80), ch, font=f, embedded_color=True, anchor="mm")
    box = canvas.getbbox()
    canvas = canvas.crop(box) if box else canvas
    scale = px / max(canvas.size)
    return canvas.resize((max(1, round(canvas.width * scale)), max(1, round(canvas.height * scale))), Image.LANCZOS)


def gradient(w, h, top, bottom):
    img = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / (h - 1)
        d.line([(0, y), (w, y)], fill=tuple(round(top[i] + (bottom[i] - top[i]) * t) for i in range(3)))
    return img


def background(name, look):
    top, bottom, spot, style = look
    w, h = 540, 960
    img = gradient(w, h, top, bottom).convert("RGBA")
    layer = Image.new("RGBA", (w * 2, h * 2), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    rng = random.Random(name)
    if style == "clouds":
        for _ in range(7):
            x, y, r = rng.uniform(0, w * 2), rng.uniform(0, h * 0.9), rng.uniform(60, 130)
            for k in range(4):
                d.ellipse((x + k * r * 0.6 - r, y - r * 0.6, x + k * r * 0.6 + r, y + r * 0.6), fill=spot + (70,))
    elif style == "bubbles":
        for _ in range(26):
            x, y, r = rng.uniform(0, w * 2), rng.uniform(0, h * 2), rng.uniform(12, 70)
            d.ellipse((x - r, y - r, x + r, y + r), fill=spot + (40,), outline=spot + (90,), width=4)
    elif style == "sun":
        d.ellipse((w * 1.1, h * 0.2, w * 1.8, h * 0.2 + w * 0.7), fill=spot + (150,))
        for k in range(5):
            y = h * (1.0 + 0.18 * k)
            d.ellipse((-w * 0.5, y, w * 2.5, y + h * 0.8), fill=tuple(max(0, c - 30 * k) for c in bottom) + (60,))
    else:  # stars
        for _ in range(120):
            x, y, r = rng.uniform(0, w * 2), rng.uniform(0, h * 2), rng.uniform(1.5, 5)
            d.ellipse((x - r, y - r, x + r, y + r), fill=spot + (rng.randint(120, 230),))
    layer = layer.resize((w, h), Image.LANCZOS).filter(ImageFilter.GaussianBlur(1.2))
    img.alpha_composite(layer)
    return img.convert("RGB")


def pet_stage(ch, stage):
    """Stage 1: an egg with the pet peeking out; 2: the pet; 3: the pet crowned, in a glow."""
    size = 256
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    if stage == 1:
        egg = emoji("🥚", 210)
        out.alpha_composite(egg, ((size - egg.width) // 2, size - egg.height - 8))
        face = emoji(ch, 96)
        out.alpha_composite(face, ((size - face.width) // 2, 40))
    elif stage == 2:
        face = emoji(ch, 190)
        out.alpha_composite(face, ((size - face.width) // 2, (size - face.height) // 2 + 10))
    else:
        glow = Image.new("RGBA", (size * SS, size * SS), (0, 0, 0, 0))
        d = ImageDraw.Draw(glow)
        for k in range(12):
            a = k * math.pi / 6
            cx, cy = size * SS / 2, size * SS / 2 + 40
            d.polygon([(cx, cy), (cx + math.cos(a - 0.12) * 520, cy + math.sin(a - 0.12) * 520),
                       (cx + math.cos(a + 0.12) * 520, cy + math.sin(a + 0.12) * 520)], fill=(255, 220, 90, 110))
        out.alpha_composite(glow.resize((size, size), Image.LANCZOS))
        face = emoji(ch, 190)
        out.alpha_composite(face, ((size - face.width) // 2, size - face.height - 6))
        crown = emoji("👑", 84)
        out.alpha_composite(crown, ((size - crown.width) // 2, 0))
    return out


def draw_piece(w, h, painter):
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    painter(ImageDraw.Draw(img), w * SS, h * SS)
    return img.resize((w, h), Image.LANCZOS)


def star(d, w, h, fill=(255, 204, 40, 255), outline=(200, 120, 0, 255)):
    cx, cy, r1, r2 = w / 2, h / 2 + h * 0.03, w * 0.47, w * 0.2
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = r1 if k % 2 == 0 else r2
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    d.polygon(pts, fill=fill, outline=outline, width=max(1, w // 24))


def heart(d, w, h):
    pts = []
    for k in range(200):
        t = k / 200 * 2 * math.pi
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((w / 2 + x * w / 36, h / 2 - y * h / 36 - h * 0.04))
    d.polygon(pts, fill=(235, 60, 80, 255), outline=(160, 20, 50, 255), width=max(1, w // 28))
    d.ellipse((w * 0.24, h * 0.24, w * 0.38, h * 0.36), fill=(255, 255, 255, 120))


def coin(d, w, h):
    d.ellipse((w * 0.03, h * 0.03, w * 0.97, h * 0.97), fill=(240, 170, 20, 255))
    d.ellipse((w * 0.1, h * 0.1, w * 0.9, h * 0.9), fill=(255, 210, 60, 255), outline=(220, 140, 10, 255), width=w // 28)
    d.rectangle((w * 0.44, h * 0.27, w * 0.56, h * 0.73), fill=(220, 140, 10, 255))


def lock(d, w, h):
    d.rounded_rectangle((w * 0.26, h * 0.08, w * 0.74, h * 0.6), radius=w * 0.24, outline=(120, 130, 150, 255), width=w // 10)
    d.rounded_rectangle((w * 0.14, h * 0.42, w * 0.86, h * 0.95), radius=w * 0.1, fill=(250, 190, 50, 255), outline=(190, 120, 20, 255), width=w // 28)
    d.ellipse((w * 0.43, h * 0.58, w * 0.57, h * 0.72), fill=(120, 70, 10, 255))
    d.rectangle((w * 0.47, h * 0.66, w * 0.53, h * 0.84), fill=(120, 70, 10, 255))


def rounded_button(top, bottom, edge):
    def paint(d, w, h):
        r = h * 0.42
        d.rounded_rectangle((0, h * 0.06, w - 1, h - 1), radius=r, fill=edge)
        d.rounded_rectangle((0, 0, w - 1, h * 0.9), radius=r, fill=bottom)
        d.rounded_rectangle((w * 0.03, h * 0.06, w * 0.97, h * 0.5), radius=r * 0.8, fill=top)
    return paint


def header(d, w, h):
    d.rounded_rectangle((0, 0, w - 1, h - 1), radius=h * 0.3, fill=(40, 60, 120, 235), outline=(255, 255, 255, 200), width=h // 24)
    d.rounded_rectangle((h * 0.12, h * 0.12, w - h * 0.12, h * 0.45), radius=h * 0.2, fill=(255, 255, 255, 40))


def layered(w, h, layers):
    """A picture of w x h from layers drawn at 4x, each painter(draw, W, H) on its own layer,
    composited in order (a blur radius per layer softens glows; a blurred layer starts clear in
    its own colour, so its edge fades without darkening), then scaled down."""
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    for painter, blur, *clear in layers:
        layer = Image.new("RGBA", (W, H), tuple(clear[0]) + (0,) if clear else (0, 0, 0, 0))
        painter(ImageDraw.Draw(layer), W, H)
        if blur:
            layer = layer.filter(ImageFilter.GaussianBlur(blur * SS))
        img.alpha_composite(layer)
    return img.resize((w, h), Image.LANCZOS)


def sparkle(d, x, y, s, fill):
    d.polygon([(x, y - 3 * s), (x + s * 0.7, y - s * 0.7), (x + 3 * s, y), (x + s * 0.7, y + s * 0.7),
               (x, y + 3 * s), (x - s * 0.7, y + s * 0.7), (x - 3 * s, y), (x - s * 0.7, y - s * 0.7)],
              fill=fill)


def home_art():
    """The home page's art behind the rule drawing (1000 x 520): a warm glow with slow rays over
    a ribbon of hills, and twin sparkles, two by two."""
    def rays(d, w, h):
        cx, cy = w / 2, h * 0.7
        for k in range(24):
            a0 = k * math.pi / 12
            a1 = a0 + math.pi / 28
            r = w * 0.7
            d.polygon([(cx, cy), (cx + r * math.cos(a0), cy - r * math.sin(a0)),
                       (cx + r * math.cos(a1), cy - r * math.sin(a1))], fill=(255, 248, 210, 60))

    def glow(d, w, h):
        cx, cy = w / 2, h * 0.66
        d.ellipse((cx - w * 0.34, cy - h * 0.42, cx + w * 0.34, cy + h * 0.42), fill=(255, 236, 150, 150))

    def hills(d, w, h):
        for n, (top, colour) in enumerate(((0.80, (126, 204, 112, 255)), (0.87, (88, 172, 96, 255)))):
            pts = [(0, h)]
            for i in range(81):
                x = w * i / 80
                pts.append((x, h * top + h * 0.045 * math.sin(i / 80 * math.pi * (2 + n) + n * 1.7)))
            pts.append((w, h))
            d.polygon(pts, fill=colour)

    def sparkles(d, w, h):
        rng = random.Random(11)
        for _ in range(6):
            x = rng.choice((rng.uniform(0.1, 0.26), rng.uniform(0.7, 0.86))) * w
            y = rng.uniform(0.1, 0.45) * h
            for dx in (0, w * 0.045):
                sparkle(d, x + dx, y, w * 0.006, (255, 255, 255, 230))

    art = layered(1000, 520, [(rays, 0), (glow, 40, (255, 236, 150)), (hills, 0), (sparkles, 0)])
    # An oval fade to the edges, so the art has no box around it on the page.
    mask = Image.new("L", art.size, 0)
    ImageDraw.Draw(mask).ellipse((60, 30, art.width - 60, art.height - 10), fill=255)
    mask = mask.filter(ImageFilter.GaussianBlur(40))
    alpha = Image.composite(art.getchannel("A"), Image.new("L", art.size, 0), mask)
    art.putalpha(alpha)
    return art


def reward_rays():
    """Behind a reward (600 x 600): a gold sunburst round a soft glow, a ring of confetti."""
    def rays(d, w, h):
        cx, cy = w / 2, h / 2
        for k in range(16):
            a0 = k * math.pi / 8
            a1 = a0 + math.pi / 14
            r = w * 0.5
            d.polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                       (cx + r * math.cos(a1), cy + r * math.sin(a1))], fill=(255, 210, 70, 110))

    def glow(d, w, h):
        d.ellipse((w * 0.22, h * 0.22, w * 0.78, h * 0.78), fill=(255, 240, 170, 200))

    def confetti(d, w, h):
        rng = random.Random(5)
        colours = [(255, 90, 110, 255), (80, 190, 255, 255), (120, 220, 110, 255), (255, 200, 60, 255)]
        cx, cy = w / 2, h / 2
        for k in range(28):
            a = k * 2 * math.pi / 28 + rng.uniform(-0.08, 0.08)
            r = w * rng.uniform(0.36, 0.46)
            s = w * 0.014
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            d.ellipse((x - s, y - s, x + s, y + s), fill=colours[k % 4])

    return layered(600, 600, [(rays, 0), (glow, 30, (255, 240, 170)), (confetti, 0)])


def main():
    images = Path("data/Images")
    (images / "Previews").mkdir(parents=True, exist_ok=True)
    for name, look in BACKGROUNDS.items():
        img = background(name, look)
        img.save(images / f"{name}.png", optimize=True)
        img.resize((180, 320), Image.LANCZOS).save(images / "Previews" / f"{name}.png", optimize=True)
    pets = Path("data/Pets")
    pets.mkdir(parents=True, exist_ok=True)
    for name, ch in PETS.items():
        for stage in (1, 2, 3):
            pet_stage(ch, stage).save(pets / f"pet_{name}_{stage}.png", optimize=True)
    ui = images / "UI"
    ui.mkdir(parents=True, exist_ok=True)
    draw_piece(128, 128, star).save(ui / "star.png", optimize=True)
    draw_piece(128, 128, lambda d, w, h: star(d, w, h, (150, 150, 160, 255), (100, 100, 110, 255))).save(ui / "star_empty.png", optimize=True)
    draw_piece(128, 128, heart).save(ui / "heart.png", optimize=True)
    draw_piece(128, 128, coin).save(ui / "coin.png", optimize=True)
    draw_piece(128, 128, lock).save(ui / "lock.png", optimize=True)
    draw_piece(1040, 150, header).save(ui / "header.png", optimize=True)
    draw_piece(400, 140, rounded_button((140, 230, 120, 255), (60, 180, 70, 255), (30, 120, 40, 255))).save(ui / "button_green.png", optimize=True)
    draw_piece(400, 140, rounded_button((200, 200, 205, 255), (150, 150, 160, 255), (100, 100, 110, 255))).save(ui / "button_grey.png", optimize=True)
    draw_piece(400, 140, rounded_button((255, 210, 110, 255), (245, 150, 30, 255), (180, 90, 10, 255))).save(ui / "button_orange.png", optimize=True)
    home_art().save(ui / "home_art.png", optimize=True)
    reward_rays().save(ui / "reward_rays.png", optimize=True)


if __name__ == "__main__":
    main()
