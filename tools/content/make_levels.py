#!/usr/bin/python3
"""Writes the level content of the game: the catalogue (data/Missions.json), the level files
(data/LevelDesigns/w_{M}_lvl_{L}.txt), the tile and reward designs (data/LevelTileDesign.json,
data/LevelRewardDesign.json) and the five reward tables (data/StreamingAssets/*.csv).

Run from the repository root:
    tools/content/make_levels.py
Everything it writes is committed; edit the tables below and rerun, then run
`build/default/twinpath-levelcheck` to prove the result sound. Deterministic: the same script
writes the same bytes."""
import json
import math
from pathlib import Path

DATA = Path("data")

# [SECTION] movement modes (the numbers of the level files)
EMPTY, IDLE, LEFT, RIGHT, UP, DOWN, UP_LEFT, UP_RIGHT, DOWN_LEFT, DOWN_RIGHT = range(10)
MOVING = {LEFT, RIGHT, UP, DOWN, UP_LEFT, UP_RIGHT, DOWN_LEFT, DOWN_RIGHT}

CLASSIC_LEVELS = 100
EXTEND_LEVELS = 30
TILE_KINDS = 48  # pictures data/Images/Tiles/1 ... 48 (tools/content/make_tiles.py)
ROCKET_KIND = 1
MAX_W, MAX_H = 9, 14

MISSION_NAMES = [
    "Classic",
    "Gravity",       # EXTEND_01: everything falls
    "Side Winds",    # EXTEND_02: tiles drift to the sides
    "Slopes",        # EXTEND_03: diagonal slides
    "Carousel",      # EXTEND_04: rows and columns wrap around
    "Magnet",        # EXTEND_05: tiles slide as far as they go
    "Patchwork",     # EXTEND_06: regions of different modes
]


# [SECTION] the difficulty curve (by level number; every mission shares it for its level numbers)

def board_size(level):
    """Playable columns and rows of a level: the area grows from 16 cells to 126 over the
    hundred levels, with a short breather at the start of every chapter of ten."""
    t = level / (CLASSIC_LEVELS - 1)
    area = 16 + 110 * t ** 0.85
    if level % 10 in (0, 1):
        area *= 0.88
    h = max(4, min(MAX_H, round(math.sqrt(area * 1.55))))
    w = max(4, min(MAX_W, round(area / h)))
    if (w * h) % 2:
        if h < MAX_H:
            h += 1
        else:
            w -= 1
    return w, h


def kind_count(level, pairs):
    """Distinct kinds on the board: 4 at the start, about 26 at level 100."""
    return max(3, min(pairs, round(4 + 0.22 * level)))


def is_shaped(level):
    """Shaped levels (holes drawing a figure): every fifth level from level 3, and every
    checkpoint from level 19."""
    return level >= 3 and (level % 5 == 3 or (level % 10 == 9 and level >= 19))


def has_rocket(level):
    return level >= 4 and level % 4 == 0


# [SECTION] hole figures: a function of (i, j, w, h) -> True for a hole; j counts rows from the top

def _norm(i, j, w, h):
    return (i + 0.5) / w * 2 - 1, (j + 0.5) / h * 2 - 1  # -1 .. 1 both ways


def diamond(i, j, w, h):
    x, y = _norm(i, j, w, h)
    return abs(x) + abs(y) > 1.35


def corners(i, j, w, h):
    return (i in (0, w - 1)) and (j in (0, h - 1))


def heart(i, j, w, h):
    x, y = _norm(i, j, w, h)
    x *= 1.25
    y = -y * 1.25 + 0.25
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 > 0


def ring(i, j, w, h):
    return 0 < i < w - 1 and 0 < j < h - 1 and abs(i - (w - 1) / 2) < w / 4 and abs(j - (h - 1) / 2) < h / 5


def plus(i, j, w, h):
    x, y = _norm(i, j, w, h)
    return abs(x) > 0.45 and abs(y) > 0.55


def hourglass(i, j, w, h):
    x, y = _norm(i, j, w, h)
    return abs(x) > 0.25 + 0.8 * abs(y)


def windows(i, j, w, h):
    return i % 3 == 1 and j % 4 == 2 and 0 < i < w - 1 and 0 < j < h - 1


def columns(i, j, w, h):
    return i % 3 == 2 and i < w - 1 and 1 <= j < h - 1


def circle(i, j, w, h):
    x, y = _norm(i, j, w, h)
    return x * x + y * y > 1.15


def arrow(i, j, w, h):
    x, y = _norm(i, j, w, h)
    return (y < 0 and abs(x) > 1.05 + y) or (y >= 0 and abs(x) > 0.5)


FIGURES = [corners, diamond, heart, ring, plus, hourglass, windows, circle, columns, arrow]


def hole_mask(level, w, h):
    """A figure for a shaped level with an even count of fillable cells (a middle cell is
    toggled when the figure leaves an odd count)."""
    if not is_shaped(level):
        return [[False] * w for _ in range(h)]
    figure = FIGURES[(level // 5) % len(FIGURES)]
    mask = [[figure(i, j, w, h) for i in range(w)] for j in range(h)]
    fillable = sum(not c for row in mask for c in row)
    if fillable % 2:
        mask[h // 2][w // 2] = not mask[h // 2][w // 2]
    return mask


def shaped_size(level):
    """A figure takes cells away, so a shaped board is a size larger than its plain neighbours."""
    w, h = board_size(level)
    if is_shaped(level):
        w, h = min(MAX_W, w + 1), min(MAX_H, h + 2)
    return w, h


# [SECTION] movement per mission

CLASSIC_CYCLE = [DOWN, LEFT, IDLE, RIGHT, UP, DOWN_LEFT, IDLE, DOWN_RIGHT, UP_LEFT, UP_RIGHT]


def classic_modes(level, w, h):
    """(grid of modes, loop, magnet). The first six levels stand still; then the level's one
    mode follows a cycle; shaped levels from level 30 split into two regions."""
    if level < 6:
        mode = IDLE
    else:
        mode = CLASSIC_CYCLE[(level // 2 + level) % len(CLASSIC_CYCLE)]
    grid = [[mode] * w for _ in range(h)]
    if is_shaped(level) and level >= 30:
        other = {DOWN: UP, UP: DOWN, LEFT: RIGHT, RIGHT: LEFT}.get(mode, DOWN)
        for j in range(h // 2, h):
            grid[j] = [other] * w
    moves = any(m in MOVING for row in grid for m in row)
    loop = moves and level >= 40 and level % 7 == 0
    magnet = moves and not loop and level >= 45 and level % 11 == 0
    return grid, loop, magnet


def extend_modes(mission, level, w, h):
    """Each extension mission is built around one idea of movement."""
    half_w, half_h = w // 2, h // 2
    loop = magnet = False
    if mission == 1:  # Gravity: everything falls around a still pillar; from level 16 every
        # third level falls all the way (magnet) with no pillar
        magnet = level >= 15 and level % 3 == 0
        grid = [[IDLE if not magnet and i == half_w else DOWN for i in range(w)] for _ in range(h)]
    elif mission == 2:  # Side Winds: rows or halves drift apart
        if level % 2:
            grid = [[LEFT if j % 2 else RIGHT] * w for j in range(h)]
        else:
            grid = [[LEFT if i < half_w else RIGHT for i in range(w)] for _ in range(h)]
    elif mission == 3:  # Slopes: diagonal slides
        if level % 2:
            grid = [[DOWN_LEFT if i < half_w else DOWN_RIGHT for i in range(w)] for _ in range(h)]
        else:
            grid = [[UP_RIGHT if j < half_h else DOWN_LEFT] * w for j in range(h)]
    elif mission == 4:  # Carousel: rows (or columns) wrap around
        loop = True
        if level % 2:
            grid = [[UP if i % 2 else DOWN for i in range(w)] for _ in range(h)]
        else:
            grid = [[LEFT if j % 2 else RIGHT] * w for j in range(h)]
    elif mission == 5:  # Magnet: tiles slide to the middle as far as they go
        magnet = True
        if level % 2:
            grid = [[RIGHT if i < half_w else LEFT for i in range(w)] for _ in range(h)]
        else:
            grid = [[DOWN if j < half_h else UP] * w for j in range(h)]
    else:  # Patchwork: four regions, each with its own mode
        quads = [DOWN, LEFT, RIGHT, UP, DOWN_LEFT, UP_RIGHT]
        k = level % 3
        a, b, c, d = quads[k], quads[k + 1], quads[k + 2], quads[k + 3]
        grid = [[(a if i < half_w else b) if j < half_h else (c if i < half_w else d)
                 for i in range(w)] for j in range(h)]
        loop = level >= 10 and level % 5 == 2
    return grid, loop, magnet


# [SECTION] building the levels

def build_level(mission, level):
    w, h = shaped_size(level)
    mask = hole_mask(level, w, h)
    if mission == 0:
        grid, loop, magnet = classic_modes(level, w, h)
    else:
        grid, loop, magnet = extend_modes(mission, level, w, h)
    for j in range(h):
        for i in range(w):
            if mask[j][i]:
                grid[j][i] = EMPTY
    modes = {m for row in grid for m in row if m != EMPTY}
    plain = len(modes) == 1 and not any(c for row in mask for c in row)
    return {
        "w": w, "h": h, "grid": grid, "loop": loop, "magnet": magnet,
        "global": next(iter(modes)) if len(modes) == 1 else max(modes, key=lambda m: sum(r.count(m) for r in grid)),
        "file": not plain,
        "fillable": sum(1 for row in grid for m in row if m != EMPTY),
    }


def level_file_text(lv):
    lines = [str(lv["w"]), str(lv["h"]), "true" if lv["loop"] else "false",
             "true" if lv["magnet"] else "false"]
    lines += ["\t".join(str(m) for m in row) for row in lv["grid"]]
    return "\n".join(lines) + "\n"


# Pairs of kinds that twinpath-levelcheck measures as too alike (mean CIEDE2000 below 14 in
# colour or with deuteranopia, see `twinpath-levelcheck --all-pairs`): never on one board.
LOOK_ALIKE = {(10, 40), (10, 36), (10, 38), (5, 23), (10, 35), (10, 16), (10, 26)}


def tile_design(level, fillable, moving):
    pairs = fillable // 2
    kinds = kind_count(level, pairs)
    rocket = has_rocket(level) and kinds >= 3
    pool = list(range(2, TILE_KINDS + 1))
    start = (level * 7) % len(pool) if level >= 10 else 0
    chosen = []
    k = 0
    while len(chosen) < kinds - (1 if rocket else 0):
        kind = pool[(start + k) % len(pool)]
        k += 1
        if not any((min(kind, c), max(kind, c)) in LOOK_ALIKE for c in chosen):
            chosen.append(kind)
    counts = {}
    if rocket:
        counts[ROCKET_KIND] = 1
    left = pairs - len(counts)
    for n, kind in enumerate(chosen):
        counts[kind] = left // len(chosen) + (1 if n < left % len(chosen) else 0)
    entry = {"LevelID": level}
    # Time: a player who finds a pair in 1.5 s (the shifts of a moving board run while the
    # player looks for the next pair, so they add little) against a margin that shrinks from
    # 1.7x on the first level to 1.3x from level 21. Three stars ask for 30 % of the time left:
    # from there on a player at 1.5 s a pair earns two stars, and three ask for about 1.35 s a
    # pair (less where rocket pairs clear tiles for the player).
    # The rocket pair clears one more pair on its own.
    player = (pairs - (1 if rocket else 0)) * 1.5
    margin = max(1.3, 1.7 - 0.02 * level)
    entry["Time"] = max(int(math.ceil(player * 1.2)), int(round(player * margin / 5.0) * 5))
    for kind in sorted(counts):
        entry[str(kind)] = counts[kind] * 2
    return entry


def reward_design(level):
    if level % 10 == 9:
        rewards = [("SEARCH", 1), ("SHUFFLE", 1), ("ROCKET", 1)]
    elif level % 5 == 4:
        rewards = [("SEARCH", 1)]
    elif level == 2:
        rewards = [("SHUFFLE", 1)]
    else:
        return None
    return {"LevelID": level, "Rewards": [{"RewardID": r, "Num": n} for r, n in rewards]}


# [SECTION] the five reward tables

BACKGROUNDS = [  # (picture name, unlock level or 0 for the default)
    ("bg_meadow", 0), ("bg_ocean", 5), ("bg_sunset", 12), ("bg_forest", 20),
    ("bg_desert", 30), ("bg_night", 42), ("bg_candy", 55), ("bg_snow", 68),
    ("bg_lagoon", 82), ("bg_aurora", 96),
]

STICKER_COLLECTIONS = [  # (name, four sticker ids = tile kinds, coins, sticker, minutes, booster)
    ("Farm Friends", [5, 7, 8, 18], 100, 0, 30, "Search"),
    ("Under the Sea", [3, 14, 16, 29], 120, 0, 0, "Shuffle"),
    ("Wild Things", [2, 4, 6, 10], 150, 1, 30, "Rocket"),
    ("Summer Days", [23, 24, 25, 26], 150, 0, 60, "Search"),
    ("Sky and Garden", [11, 12, 19, 20], 180, 0, 0, "Rocket"),
    ("Party Time", [21, 22, 27, 15], 250, 1, 120, "Shuffle"),
]

PETS = [  # (picture base name, display name)
    ("cat", "Mochi"), ("dog", "Biscuit"), ("rabbit", "Clover"), ("fox", "Ember"),
    ("panda", "Bamboo"), ("penguin", "Pebble"), ("owl", "Hoot"), ("frog", "Lily"),
    ("hamster", "Peanut"), ("turtle", "Shelly"), ("unicorn", "Starlight"), ("dragon", "Blaze"),
]

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]


def write_tables():
    out = DATA / "StreamingAssets"
    out.mkdir(parents=True, exist_ok=True)
    rows = ["id,order,url,condition_1,value_1,unlock"]
    for n, (name, level) in enumerate(BACKGROUNDS):
        if level:
            rows.append(f"{n},{n},{name},level,{level},Finish level {level} to unlock")
        else:
            rows.append(f"{n},{n},{name},none,0,Yours from the start")
    (out / "backgroundconfig.csv").write_bytes(("\r\n".join(rows) + "\r\n").encode())

    rows = ["id,collection_name,sticker_id1,sticker_id2,sticker_id3,sticker_id4,reward_coin,"
            "reward_sticker_id,infinite_lives,type"]
    for n, (name, ids, coin, sticker, minutes, booster) in enumerate(STICKER_COLLECTIONS, 1):
        rows.append(f"{n},{name},{ids[0]},{ids[1]},{ids[2]},{ids[3]},{coin},{sticker},"
                    f"{minutes},{booster}")
    (out / "stickerrewardconfig.csv").write_bytes(("\r\n".join(rows) + "\r\n").encode())

    # Level-up rewards for every level number 1 .. 100: coins that grow, 30 minutes of infinite
    # lives now and then, a sticker every third level, and the theme unlocks.
    theme_at = {level: n for n, (_, level) in enumerate(BACKGROUNDS) if level}
    stickers = [k for _, ids, *_ in STICKER_COLLECTIONS for k in ids]
    rows = ["level,coinBonus,stickerID_Unlock,timeInfiniteLives,themeID_Unlock"]
    for level in range(1, CLASSIC_LEVELS + 1):
        coin = 10 + 5 * (level // 10)
        sticker = stickers[(level // 3) % len(stickers)] if level % 3 == 0 else 0
        lives = 30 if level % 8 == 7 else 0
        rows.append(f"{level},{coin},{sticker},{lives},{theme_at.get(level, 0)}")
    (out / "LevelUpReward.csv").write_bytes(("\r\n".join(rows) + "\r\n").encode())

    rows = ["chapterID,levels,coinReward,stickerID_Unlock,timeInfiniteLives,toolReward"]
    tools = ["Search x1", "Shuffle x1", "Rocket x1"]
    for chapter in range(1, CLASSIC_LEVELS // 10 + 1):
        rows.append(f"{chapter},10,{50 + 25 * chapter},{stickers[(chapter * 5) % len(stickers)]},"
                    f"{60 if chapter % 2 == 0 else 0},{tools[(chapter - 1) % 3]}")
    (out / "ChapterReward.csv").write_bytes(("\r\n".join(rows) + "\r\n").encode())

    rows = ["id,month_title,level_1_pet,level_2_pet,level_3_pet,name"]
    n = 0
    for year in range(2021, 2028):
        for month in range(1, 13):
            if (year, month) < (2021, 8):
                continue
            n += 1
            base, name = PETS[(n - 1) % len(PETS)]
            rows.append(f"{n},{MONTHS[month - 1]} {year},pet_{base}_1,pet_{base}_2,pet_{base}_3,"
                        f"{name}")
    (out / "petreward.csv").write_bytes(("\r\n".join(rows) + "\r\n").encode())


# [SECTION] writing

def main():
    missions = []
    levels_dir = DATA / "LevelDesigns"
    levels_dir.mkdir(parents=True, exist_ok=True)
    for old in levels_dir.glob("w_*_lvl_*.txt"):
        old.unlink()
    fillable = {}
    moving = {}
    for mission, name in enumerate(MISSION_NAMES):
        count = CLASSIC_LEVELS if mission == 0 else EXTEND_LEVELS
        entries = []
        for level in range(count):
            lv = build_level(mission, level)
            if fillable.setdefault(level, lv["fillable"]) != lv["fillable"]:
                raise SystemExit(f"mission {mission} level {level}: {lv['fillable']} cells, "
                                 f"other missions {fillable[level]}")
            moving[level] = moving.get(level, False) or any(
                m in MOVING for row in lv["grid"] for m in row)
            entries.append({
                "ID": level, "LevelName": f"Level {level + 1}",
                "IsCheckPoint": level % 10 == 9, "Width": lv["w"], "Height": lv["h"],
                "GlobalMoveMode": lv["global"], "IsLoop": lv["loop"], "IsMagnet": lv["magnet"],
            })
            if lv["file"]:
                (levels_dir / f"w_{mission + 1}_lvl_{level}.txt").write_text(level_file_text(lv))
        missions.append({"missionName": name, "ID": mission, "levels": entries})

    lines = ['{', '  "formatVersion": 1,', '  "_listMissions": [']
    for m, mission in enumerate(missions):
        lines.append(f'    {{"missionName": {json.dumps(mission["missionName"])}, "ID": {mission["ID"]}, "levels": [')
        for n, entry in enumerate(mission["levels"]):
            comma = "," if n + 1 < len(mission["levels"]) else ""
            lines.append("      " + json.dumps(entry) + comma)
        lines.append("    ]}" + ("," if m + 1 < len(missions) else ""))
    lines += ["  ]", "}"]
    (DATA / "Missions.json").write_text("\n".join(lines) + "\n")

    tiles = [tile_design(level, fillable[level], moving[level]) for level in sorted(fillable)]
    text = '{"LevelTileDesign": [\n' + ",\n".join("  " + json.dumps(e) for e in tiles) + "\n]}\n"
    (DATA / "LevelTileDesign.json").write_text(text)
    rewards = [r for r in (reward_design(level) for level in sorted(fillable)) if r]
    text = '{"LevelRewardDesign": [\n' + ",\n".join("  " + json.dumps(r) for r in rewards) + "\n]}\n"
    (DATA / "LevelRewardDesign.json").write_text(text)
    write_tables()

    for level in (0, 9, 19, 49, 99):
        w, h = shaped_size(level)
        print(f"level {level + 1}: {w} x {h}, {fillable[level]} tiles, "
              f"{len([k for k in tiles[level] if k.isdigit()])} kinds, {tiles[level]['Time']} s")


if __name__ == "__main__":
    main()
