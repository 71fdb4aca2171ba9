#!/usr/bin/python3
"""Draws a contact sheet of the first ten boards of every mission (one row a mission) from the
packaged content: holes dark, every cell's movement mode as an arrow under its tile, the tile
pictures of the level's design in an arbitrary deal, loop and magnet levels marked. For looking
the content over; not shipped.

Run from the repository root (needs python3-pil):
    tools/content/make_contact_sheet.py FILE.png [LEVELS]"""
import json
import random
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

DATA = Path("data")
CELL = 22
ARROWS = {2: "←", 3: "→", 4: "↑", 5: "↓", 6: "↖", 7: "↗", 8: "↙", 9: "↘"}
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def level_grid(mission, entry):
    path = DATA / "LevelDesigns" / f"w_{mission + 1}_lvl_{entry['ID']}.txt"
    if path.exists():
        lines = path.read_text().split("\n")
        w, h = int(lines[0]), int(lines[1])
        return [[int(c) for c in lines[4 + j].split("\t")[:w]] for j in range(h)]
    return [[entry["GlobalMoveMode"]] * entry["Width"] for _ in range(entry["Height"])]


def design(tiles, mission, level):
    own = [e for e in tiles if e["LevelID"] == level and e.get("MissionID") == mission]
    shared = [e for e in tiles if e["LevelID"] == level and "MissionID" not in e]
    return (own or shared)[0]


def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__)
        return 0 if len(sys.argv) >= 2 else 2
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    missions = json.loads((DATA / "Missions.json").read_text())["_listMissions"]
    tiles = json.loads((DATA / "LevelTileDesign.json").read_text())["LevelTileDesign"]
    pictures = {}
    font = ImageFont.truetype(FONT, 13)
    small = ImageFont.truetype(FONT, 11)
    box_w, box_h = 11 * CELL, 16 * CELL + 34
    sheet = Image.new("RGB", (140 + count * box_w, len(missions) * box_h), (245, 241, 232))
    d = ImageDraw.Draw(sheet)
    for row, mission in enumerate(missions):
        m = mission["ID"]
        d.text((8, row * box_h + 8), mission["missionName"], fill=(40, 40, 40), font=font)
        for col, entry in enumerate(mission["levels"][:count]):
            grid = level_grid(m, entry)
            entry_design = design(tiles, m, entry["ID"])
            kinds = [int(k) for k, n in entry_design.items() if k.isdigit() for _ in range(n)]
            random.Random(m * 1000 + entry["ID"]).shuffle(kinds)
            x0, y0 = 140 + col * box_w, row * box_h + 30
            flags = ("loop " if entry["IsLoop"] else "") + ("magnet" if entry["IsMagnet"] else "")
            d.text((x0, y0 - 24), f"{entry['ID'] + 1}: {len(grid[0])}x{len(grid)} "
                   f"{entry_design['Time']}s {flags}", fill=(40, 40, 40), font=small)
            k = 0
            for j, cells in enumerate(grid):
                for i, mode in enumerate(cells):
                    x, y = x0 + i * CELL, y0 + j * CELL
                    if mode == 0:
                        d.rectangle((x, y, x + CELL - 2, y + CELL - 2), fill=(70, 60, 70))
                        continue
                    d.rectangle((x, y, x + CELL - 2, y + CELL - 2), fill=(255, 255, 255),
                                outline=(190, 180, 160))
                    if k < len(kinds):
                        kind = kinds[k]
                        k += 1
                        if kind not in pictures:
                            pictures[kind] = Image.open(DATA / "Images" / "Tiles" / f"{kind}.png") \
                                .convert("RGBA").resize((CELL - 4, CELL - 4), Image.LANCZOS)
                        sheet.paste(pictures[kind], (x + 1, y + 1), pictures[kind])
                    if mode in ARROWS:
                        d.text((x + CELL - 9, y + CELL - 13), ARROWS[mode], fill=(200, 40, 40),
                               font=small)
    sheet.save(sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
