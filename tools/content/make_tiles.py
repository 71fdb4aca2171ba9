#!/usr/bin/python3
"""Renders the tile pictures data/Images/Tiles/1.png ... 48.png (128 x 128 RGBA) from Debian's
Noto Color Emoji (package fonts-noto-color-emoji), and the reward icons data/Images/SEARCH.png,
SHUFFLE.png, ROCKET.png. Kind 1, the rocket kind, gets a gold ring and a small rocket badge so
players learn that it is special. Also writes data/Images/Tiles/sheet.png, every kind with its
number, when asked with --sheet FILE (for looking the set over; not shipped).

Run from the repository root (needs python3-pil):
    tools/content/make_tiles.py [--sheet FILE]
Then run build/default/twinpath-levelcheck: it measures how alike the kinds look."""
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
OUT = Path("data/Images/Tiles")
SIZE = 128

# Kind k is entry k - 1. Kinds 1-27 follow the tile names; 28-48 are further kinds.
KINDS = [
    "🦁",  # 1 LION (the rocket kind)
    "🦊",  # 2 FOX
    "🐠",  # 3 FISH
    "🦙",  # 4 ALPACA
    "🐷",  # 5 PIG
    "🐼",  # 6 PANDA
    "🐶",  # 7 DOG
    "🐱",  # 8 CAT
    "🐍",  # 9 SNAKE
    "🐘",  # 10 ELEPHANT
    "🦆",  # 11 DUCK
    "🐦",  # 12 BIRD
    "🦦",  # 13 WEASEL (an otter, the nearest of the set)
    "🪼",  # 14 JELLY_FISH
    "🐉",  # 15 DRAGON
    "🦑",  # 16 SQUID
    "🦎",  # 17 CHAMELEON (a lizard)
    "🐹",  # 18 HAMSTER
    "🐧",  # 19 PENGUIN
    "🐞",  # 20 LADY_BUG
    "🎆",  # 21 FIREWORK
    "📱",  # 22 CELL_2021
    "🍦",  # 23 ICE_CREAM
    "🕶",  # 24 SUN_GLASSES
    "👙",  # 25 FEMALE_SWIMWEAR
    "🩴",  # 26 FLIP_FLOP
    "🍉",  # 27 WATERMELON
    "🐸", "🐙", "🦋", "🐢", "🦀", "🐝", "🦉", "🐨", "🐰", "🐮", "🦄",
    "🐳", "🦩", "🍓", "🍋", "🍇", "🍄", "🌻", "🌵", "🍩", "🎈",
]


def font(px):
    # The colour bitmaps exist at 109 px only; draw there and scale.
    return ImageFont.truetype(FONT, 109)


def emoji(ch, px):
    """The emoji as an RGBA picture of px x px, its glyph centred and fitted."""
    f = font(109)
    canvas = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((80, 80), ch, font=f, embedded_color=True, anchor="mm")
    box = canvas.getbbox()
    if box:
        canvas = canvas.crop(box)
    w, h = canvas.size
    scale = px / max(w, h)
    canvas = canvas.resize((max(1, round(w * scale)), max(1, round(h * scale))), Image.LANCZOS)
    out = Image.new("RGBA", (px, px), (0, 0, 0, 0))
    out.alpha_composite(canvas, ((px - canvas.width) // 2, (px - canvas.height) // 2))
    return out


def rocket_tile(ch):
    """The rocket kind: a gold ring behind the face and a rocket badge at the lower right."""
    out = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    ring = Image.new("RGBA", (SIZE * 4, SIZE * 4), (0, 0, 0, 0))
    d = ImageDraw.Draw(ring)
    d.ellipse((8, 8, SIZE * 4 - 8, SIZE * 4 - 8), fill=(255, 214, 64, 255), outline=(214, 120, 0, 255), width=28)
    out.alpha_composite(ring.resize((SIZE, SIZE), Image.LANCZOS))
    out.alpha_composite(emoji(ch, 96), (16, 12))
    badge = Image.new("RGBA", (SIZE * 4, SIZE * 4), (0, 0, 0, 0))
    ImageDraw.Draw(badge).ellipse((276, 276, 500, 500), fill=(214, 40, 40, 255), outline=(255, 255, 255, 255), width=18)
    out.alpha_composite(badge.resize((SIZE, SIZE), Image.LANCZOS))
    out.alpha_composite(emoji("🚀", 36), (80, 80))
    return out


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    pictures = []
    for k, ch in enumerate(KINDS, 1):
        picture = rocket_tile(ch) if k == 1 else emoji(ch, 120)
        if k != 1:
            framed = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
            framed.alpha_composite(picture, (4, 4))
            picture = framed
        picture.save(OUT / f"{k}.png", optimize=True)
        pictures.append(picture)

    # Reward icons, named by booster (RewardView looks them up by these names).
    icons = Path("data/Images")
    for name, ch in (("SEARCH", "🔍"), ("SHUFFLE", "🔀"), ("ROCKET", "🚀")):
        emoji(ch, 120).save(icons / f"{name}.png", optimize=True)

    if "--sheet" not in sys.argv[1:-1]:
        return
    # A contact sheet for people (not read by the game).
    cols = 8
    rows = (len(pictures) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * 140, rows * 160), (246, 240, 228, 255))
    d = ImageDraw.Draw(sheet)
    label = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 18)
    for n, picture in enumerate(pictures):
        x, y = (n % cols) * 140 + 6, (n // cols) * 160 + 4
        sheet.alpha_composite(picture, (x, y))
        d.text((x + 64, y + 140), str(n + 1), fill=(40, 40, 40, 255), font=label, anchor="mm")
    sheet.convert("RGB").save(sys.argv[sys.argv.index("--sheet") + 1])


if __name__ == "__main__":
    main()
