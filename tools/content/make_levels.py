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
    """Each extension mission is built around one idea of movement: its first five levels show
    the idea alone on small boards (one mode for the whole board), the next ones split the board
    into two regions, and from level 15 the mission's twists come in."""
    half_w, half_h = w // 2, h // 2
    loop = magnet = False
    stage = 0 if level < 5 else 1 if level < 15 else 2
    if mission == 1:  # Gravity: everything falls; then around a still pillar; then all the way
        magnet = stage == 2 and level % 3 == 0
        pillar = stage >= 1 and not magnet
        col = (level * 3) % w if stage == 2 else half_w
        grid = [[IDLE if pillar and i == col else DOWN for i in range(w)] for _ in range(h)]
    elif mission == 2:  # Side Winds: one wind; the halves drift apart; rows in turn
        if stage == 0:
            grid = [[LEFT if level % 2 else RIGHT] * w for _ in range(h)]
        elif stage == 1 or level % 2:
            grid = [[LEFT if i < half_w else RIGHT for i in range(w)] for _ in range(h)]
        else:
            grid = [[LEFT if (j // (1 + level % 3)) % 2 else RIGHT] * w for j in range(h)]
    elif mission == 3:  # Slopes: one slope; the halves slide apart; top and bottom cross
        if stage == 0:
            grid = [[DOWN_LEFT if level % 2 else DOWN_RIGHT] * w for _ in range(h)]
        elif stage == 1 or level % 2:
            grid = [[DOWN_LEFT if i < half_w else DOWN_RIGHT for i in range(w)] for _ in range(h)]
        else:
            grid = [[UP_RIGHT if j < half_h else DOWN_LEFT] * w for j in range(h)]
    elif mission == 4:  # Carousel: the whole board turns; rows in turn; columns in turn
        loop = True
        if stage == 0:
            grid = [[RIGHT if level % 2 else DOWN] * w for _ in range(h)]
        elif stage == 1 or level % 2:
            grid = [[LEFT if j % 2 else RIGHT] * w for j in range(h)]
        else:
            grid = [[UP if i % 2 else DOWN for i in range(w)] for _ in range(h)]
    elif mission == 5:  # Magnet: everything to one side; then halves to the middle
        magnet = True
        if stage == 0:
            grid = [[LEFT if level % 2 else DOWN] * w for _ in range(h)]
        elif stage == 1 or level % 2:
            grid = [[RIGHT if i < half_w else LEFT for i in range(w)] for _ in range(h)]
        else:
            grid = [[DOWN if j < half_h else UP] * w for j in range(h)]
    else:  # Patchwork: two halves of two modes; then four quarters; later some loop
        quads = [DOWN, LEFT, RIGHT, UP, DOWN_LEFT, UP_RIGHT]
        k = level % 3
        a, b, c, d = quads[k], quads[k + 1], quads[k + 2], quads[k + 3]
        if stage == 0:
            grid = [[a if j < half_h else b] * w for j in range(h)]
        else:
            grid = [[(a if i < half_w else b) if j < half_h else (c if i < half_w else d)
                     for i in range(w)] for j in range(h)]
        loop = stage == 2 and level % 5 == 2
    return grid, loop, magnet


# [SECTION] the extension missions' own curve (30 levels each)

def extend_size(mission, level):
    """Playable columns and rows: from about 20 cells on level 1 to about 84 on level 30, a
    breather at the start of every ten, each mission a little off the others."""
    t = level / (EXTEND_LEVELS - 1)
    area = 18 + 2 * (mission % 3) + 66 * t ** 0.9
    if level % 10 in (0, 1):
        area *= 0.88
    aspect = 1.35 + 0.05 * mission
    h = max(4, min(MAX_H, round(math.sqrt(area * aspect))))
    w = max(4, min(MAX_W, round(area / h)))
    if (w * h) % 2:
        if h < MAX_H:
            h += 1
        else:
            w -= 1
    return w, h


def extend_shaped(mission, level):
    """Shaped levels: every third level from level 3 (the idea first shows on a plain board)."""
    return level >= 3 and level % 3 == (mission % 3)


def extend_kinds(level, pairs):
    """Kinds: 4 on the first levels, about 12 on level 30."""
    return max(3, min(pairs, round(4 + 0.28 * level)))


def figure_mask(figure, w, h):
    mask = [[figure(i, j, w, h) for i in range(w)] for j in range(h)]
    fillable = sum(not c for row in mask for c in row)
    if fillable % 2:
        mask[h // 2][w // 2] = not mask[h // 2][w // 2]
    return mask


def varied(mask, attempt):
    """A layout that would copy another level's gets a mirrored pair of holes (attempt picks
    where), which keeps the count of fillable cells even."""
    h, w = len(mask), len(mask[0])
    cells = [(i, j) for j in range(h) for i in range(w)
             if not mask[j][i] and not mask[h - 1 - j][w - 1 - i] and (i, j) < (w - 1 - i, h - 1 - j)]
    if not cells:
        return mask
    i, j = cells[(attempt * 7 + 3) % len(cells)]
    out = [row[:] for row in mask]
    out[j][i] = out[h - 1 - j][w - 1 - i] = True
    return out


# [SECTION] building the levels

def build_level(mission, level, attempt=0):
    if mission == 0:
        w, h = shaped_size(level)
        mask = hole_mask(level, w, h)
    else:
        w, h = extend_size(mission, level)
        if extend_shaped(mission, level):
            w, h = min(MAX_W, w + 1), min(MAX_H, h + 1)
            # A figure that would leave less than 60 % of a small board gives way to the next.
            for f in range(len(FIGURES)):
                mask = figure_mask(FIGURES[(level + 3 * mission + f) % len(FIGURES)], w, h)
                if sum(not c for row in mask for c in row) >= 0.6 * w * h:
                    break
        else:
            mask = [[False] * w for _ in range(h)]
    for a in range(attempt):
        mask = varied(mask, a + attempt)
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
# colour or with deuteranopia, or a shape similarity of 0.75 or more, see
# `twinpath-levelcheck --all-pairs`), and the pairs it knows players mix up: never on one board.
LOOK_ALIKE = {(10, 40), (10, 36), (10, 38), (5, 23), (10, 35), (10, 16), (10, 26),
              (1, 21), (5, 8), (7, 35),  # alike in shape (silhouette and edges)
              (15, 17), (16, 29)}        # players mix them up: dragon/lizard, squid/octopus


# Levels on which twinpath-levelcheck found no clearing order for some deals with the curve's
# kinds: fewer kinds (more pairs of each) open them up.
KIND_RELIEF = {(0, 66): 4, (0, 76): 4, (0, 85): 7, (0, 86): 4, (0, 87): 4, (0, 90): 4, (0, 97): 7}


def tile_design(mission, level, fillable, times):
    pairs = fillable // 2
    kinds = kind_count(level, pairs) if mission == 0 else extend_kinds(level, pairs)
    kinds -= KIND_RELIEF.get((mission, level), 0)
    rocket = has_rocket(level) and kinds >= 3
    pool = list(range(2, TILE_KINDS + 1))
    if mission == 0:
        start = (level * 7) % len(pool) if level >= 10 else 0
    else:
        start = (level * 5 + mission * 11) % len(pool)
    chosen = []
    k = 0
    while len(chosen) < kinds - (1 if rocket else 0):
        kind = pool[(start + k) % len(pool)]
        k += 1
        if not any((min(kind, c), max(kind, c)) in LOOK_ALIKE
                   for c in chosen + ([ROCKET_KIND] if rocket else [])):
            chosen.append(kind)
    counts = {}
    if rocket:
        counts[ROCKET_KIND] = 1
    left = pairs - len(counts)
    for n, kind in enumerate(chosen):
        counts[kind] = left // len(chosen) + (1 if n < left % len(chosen) else 0)
    entry = {"LevelID": level}
    if mission:
        entry["MissionID"] = mission
    entry["Time"] = clock(mission, level, pairs, rocket, times)
    for kind in sorted(counts):
        entry[str(kind)] = counts[kind] * 2
    return entry


def clock(mission, level, pairs, rocket, times):
    """The level's clock from the modelled players' seconds (twinpath-levelcheck
    --player-times, see its README): a good player (1 s a pair) keeps 30 % of it (three stars),
    an average one (1.5 s) 20 % (two stars) except on checkpoints, where one star is fair, and a
    beginner (3 s) clears the first ten CLASSIC levels. 4 % over that, rounded up to 5 s.
    Without measured times (a new layout): 2 s a pair, and the next run of the checker says."""
    t = times.get((mission, level))
    if not t:
        return max(20, int(math.ceil(pairs * 2.0 / 5.0)) * 5)
    need = t["good"] / 0.7
    need = max(need, t["average"] / (0.95 if level % 10 == 9 else 0.8))
    if mission == 0 and level < 10:
        need = max(need, t["beginner"])
    return int(math.ceil(need * 1.04 / 5.0)) * 5


def load_times(layouts):
    """The measured seconds of levels whose layout has not changed since."""
    path = Path(__file__).with_name("player_times.json")
    if not path.exists():
        return {}
    out = {}
    for r in json.loads(path.read_text()):
        key = (r["mission"], r["id"])
        if layouts.get(key) == r["layout"]:
            out[key] = r
    return out


def signature(lv):
    """The checker's name for a layout: size, loop/magnet, then the modes row by row from the
    bottom."""
    s = f"{lv['w']}x{lv['h']} {'L' if lv['loop'] else ''}{'M' if lv['magnet'] else ''}:"
    for row in reversed(lv["grid"]):
        s += "".join(str(m) for m in row)
    return s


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
    built = {}
    seen = set()
    for mission, name in enumerate(MISSION_NAMES):
        count = CLASSIC_LEVELS if mission == 0 else EXTEND_LEVELS
        entries = []
        for level in range(count):
            # Every level its own layout: one that would copy an earlier level of the
            # catalogue gets a pair of holes more until it does not.
            attempt = 0
            lv = build_level(mission, level)
            while signature(lv) in seen:
                attempt += 1
                lv = build_level(mission, level, attempt)
            seen.add(signature(lv))
            built[(mission, level)] = lv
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

    # CLASSIC's entries carry no mission key (they are every mission's fallback); each
    # extension mission's levels have entries of their own.
    times = load_times({key: signature(lv) for key, lv in built.items()})
    tiles = [tile_design(m, level, lv["fillable"], times) for (m, level), lv in built.items()]
    text = '{"LevelTileDesign": [\n' + ",\n".join("  " + json.dumps(e) for e in tiles) + "\n]}\n"
    (DATA / "LevelTileDesign.json").write_text(text)
    rewards = [r for r in (reward_design(level) for level in range(CLASSIC_LEVELS)) if r]
    text = '{"LevelRewardDesign": [\n' + ",\n".join("  " + json.dumps(r) for r in rewards) + "\n]}\n"
    (DATA / "LevelRewardDesign.json").write_text(text)
    write_tables()

    print(f"{len(built)} levels, {len(seen)} layouts, {len(times)} clocks from measured times")
    for n, e in enumerate(tiles):
        if n in (0, 9, 19, 49, 99, 100, 129, 279):
            print(f"mission {e.get('MissionID', 0)} level {e['LevelID'] + 1}: "
                  f"{len([k for k in e if k.isdigit()])} kinds, {e['Time']} s")


if __name__ == "__main__":
    main()
