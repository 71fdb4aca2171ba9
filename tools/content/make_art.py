#!/usr/bin/python3
"""Draws the collection art and the UI's own pieces:
  data/Images/<bg>.png            backgrounds, 540 x 960 RGB (stretched over the 1080 x 1920 canvas)
  data/Images/Previews/<bg>.png   their small previews, 180 x 320 RGB
  data/Pets/pet_<name>_<1|2|3>.png three stages per pet, 256 x 256 RGBA, from Noto Color Emoji
  data/Images/UI/<piece>.png      stars, hearts, coins, locks, the header, green/grey buttons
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


if __name__ == "__main__":
    main()
