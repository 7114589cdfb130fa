#!/usr/bin/env python3
"""Writes the game's levels 13 to 60 from the design table below, and the level
map, the level count and the tutorial pages that go with them.

  make_levels.py [RESOURCES]

Levels 1 to 12 are drawn by hand and left as they are. Every later level is built from
its row of DESIGNS with a random generator seeded by the level number, so the
same table always gives the same files. Shots and star thresholds are set
afterwards from the bot's games (tools/autoplay/tune_levels.py); the values
written here are generous starting points that the tuning replaces, and a
level file that already exists keeps its tuned "BallNumber" and "Star".
"""
import json
import os
import random
import sys

COLOUR_NUMBERS = {"red": 1, "yellow": 2, "blue": 3, "green": 4, "purple": 5, "orange": 6}
PALETTES = {
    3: ["red", "yellow", "blue"],
    4: ["red", "yellow", "blue", "green"],
    5: ["red", "yellow", "blue", "green", "purple"],
    6: ["red", "orange", "yellow", "blue", "green", "purple"],
}
LEVEL_COUNT = 60
FIRST_GENERATED = 13
LEVELS_PER_PAGE = 10
MAP_X = [200.0, 360.0, 520.0, 600.0, 480.0, 300.0, 140.0, 220.0, 400.0, 560.0]

# One row per level: colours, rows of bubbles, goal, specials, board shape.
# goal: ("bubble", key, share of that colour to clear) | ("tiles", count) | ("gems", count)
# specials: counts of air, lightning, rock, blackhole bubbles and cloud covers.
# shape: "plain", "walls" (the goal colour hides at the sides), "drop" (the
# board hangs from a top row of one colour).
DESIGNS = {
    # Levels 1 to 12 are drawn by hand: aiming, then tiles, air, gems,
    # lightning, rocks, clouds and black holes one level each, then mixes.
    13: dict(colours=3, rows=6, goal=("bubble", "red", 0.7), shape="walls"),
    14: dict(colours=3, rows=7, goal=("bubble", "blue", 0.8), shape="drop", teach=True),
    15: dict(colours=4, rows=9, goal=("tiles", 10), specials=dict(cloud=12)),
    16: dict(colours=4, rows=8, goal=("bubble", "yellow", 0.6), specials=dict(blackhole=2)),
    17: dict(colours=4, rows=9, goal=("tiles", 10), specials=dict(blackhole=2)),
    18: dict(colours=3, rows=7, goal=("gems", 3)),
    19: dict(colours=4, rows=8, goal=("gems", 5)),
    20: dict(colours=4, rows=14, goal=("bubble", "blue", 0.5), specials=dict(air=4, lightning=2)),
    # The mix would ask for its red high up on a long board: the bot could not reach them.
    41: dict(colours=5, rows=13, goal=("bubble", "purple", 0.35), specials=dict(air=4, rock=6), runs=0.37),
}

# Levels 21 to 60 mix what the first twenty taught, with more colours and
# longer boards as they go; every fifth is a tall board that scrolls far.
MIXES = [
    dict(air=4, rock=6),
    dict(lightning=3, cloud=8),
    dict(blackhole=2, rock=6),
    dict(air=4, cloud=8, lightning=2),
    dict(rock=8, blackhole=2, air=3),
]
GOAL_CYCLE = ["bubble", "tiles", "gems", "bubble", "tiles"]
TALL_GOALS = ["tiles", "bubble", "gems"]


def later_design(level):
    step = level - 21
    colours = 4 if level < 31 else 5 if level < 46 else 6
    tall = level % 5 == 0
    rows = (10 + step // 4) if not tall else min(18 + step // 2, 30)
    goal_kind = GOAL_CYCLE[step % len(GOAL_CYCLE)] if not tall else TALL_GOALS[(level // 5) % len(TALL_GOALS)]
    palette = PALETTES[colours]
    if goal_kind == "bubble":
        goal = ("bubble", palette[step % colours], 0.5 if rows < 14 else 0.35)
    elif goal_kind == "tiles":
        goal = ("tiles", min(8 + step // 3, 16))
    else:
        goal = ("gems", min(3 + step // 6, 9))
    specials = dict(MIXES[step % len(MIXES)])
    # Fewer runs of one colour later on: fewer shots that clear half the board.
    return dict(colours=colours, rows=rows, goal=goal, specials=specials, runs=0.45 - 0.15 * step / 39.0,
                shape="walls" if step % 7 == 3 else "drop" if step % 7 == 5 else "plain")


def design_of(level):
    return DESIGNS.get(level) or later_design(level)


def columns(row):
    return 11 if row % 2 == 0 else 10


def neighbours(row, col):
    if row % 2 == 0:
        cells = [(row, col - 1), (row, col + 1), (row - 1, col - 1), (row - 1, col), (row + 1, col - 1), (row + 1, col)]
    else:
        cells = [(row, col - 1), (row, col + 1), (row - 1, col), (row - 1, col + 1), (row + 1, col), (row + 1, col + 1)]
    return [(r, c) for r, c in cells if r >= 0 and 0 <= c < columns(r)]


def fill_board(rng, design):
    palette = PALETTES[design["colours"]]
    rows = design["rows"]
    shape = design.get("shape", "plain")
    goal = design["goal"]
    board = {}
    for row in range(rows):
        for col in range(columns(row)):
            if shape == "drop" and row == 0:
                # The first drop level hangs from its goal colour; later ones
                # from another, so the goal is not won by the top row alone.
                others = [p for p in palette if goal[0] != "bubble" or p != goal[1]]
                board[(row, col)] = goal[1] if design.get("teach") else others[-1]
                continue
            placed = [board[cell] for cell in neighbours(row, col) if cell in board]
            # Runs of one colour make groups worth aiming at.
            if placed and rng.random() < design.get("runs", 0.55):
                key = rng.choice(placed)
            else:
                key = rng.choice(palette)
            if shape == "walls" and goal[0] == "bubble":
                side = col <= 1 or col >= columns(row) - 2
                if side and rng.random() < 0.75:
                    key = goal[1]
                elif not side and key == goal[1]:
                    key = rng.choice([p for p in palette if p != goal[1]])
            board[(row, col)] = key
    return board


def place_specials(rng, design, board, cells):
    specials = design.get("specials", {})
    covers = set()
    rows = design["rows"]
    # Specials sit in the lower part of the board, where shots reach them.
    lower = [cell for cell in cells if cell[0] >= max(1, rows // 3)]
    rng.shuffle(lower)
    for kind in ("air", "lightning", "rock", "blackhole"):
        for _ in range(specials.get(kind, 0)):
            if lower:
                board[lower.pop()] = kind
    ordinary = [cell for cell in cells if board[cell] in COLOUR_NUMBERS]
    rng.shuffle(ordinary)
    for _ in range(specials.get("cloud", 0)):
        if ordinary:
            covers.add(ordinary.pop())
    return covers


def place_gems(rng, design, board, cells, covers):
    gems = {}
    if design["goal"][0] != "gems":
        return gems
    palette = PALETTES[design["colours"]]
    rows = design["rows"]
    spots = [cell for cell in cells if cell[0] >= rows // 2 and board[cell] in COLOUR_NUMBERS and cell not in covers]
    rng.shuffle(spots)
    for cell in spots[:design["goal"][1]]:
        board[cell] = "gem"
        gems[cell] = COLOUR_NUMBERS[rng.choice(palette)]
    return gems


def place_tiles(rng, design, board, cells):
    if design["goal"][0] != "tiles":
        return []
    rows = design["rows"]
    # On tall boards the stars wait near the bottom, where the play starts.
    spots = [cell for cell in cells if cell[0] >= max(rows // 3, rows - 12) and board[cell] in COLOUR_NUMBERS]
    rng.shuffle(spots)
    return sorted(spots[:design["goal"][1]])


def build(level):
    design = design_of(level)
    rng = random.Random(1000 + level)
    board = fill_board(rng, design)
    cells = sorted(board)
    covers = place_specials(rng, design, board, cells)
    gems = place_gems(rng, design, board, cells, covers)
    tiles = place_tiles(rng, design, board, cells)
    palette = PALETTES[design["colours"]]
    goal = design["goal"]
    if goal[0] == "bubble":
        count = sum(1 for key in board.values() if key == goal[1])
        level_type, number, goal_key = 1, max(4, min(28, int(count * goal[2]))), goal[1]
    elif goal[0] == "tiles":
        level_type, number, goal_key = 0, len(tiles), "star"
    else:
        level_type, number, goal_key = 2, len(gems), "cat"
    bubbles = [dict(key=board[cell], x=cell[0], y=cell[1], T=0, I=0, C=gems.get(cell, 0),
                    F="cloud" if cell in covers else "N") for cell in cells]
    return dict(
        ObjChance=[dict(Key=key, P=10) for key in palette],
        bubble=bubbles,
        sub=[],
        tile=[dict(key="star", x=row, y=col, T=0) for row, col in tiles],
        Star=dict(star1=1000, star2=3000, star3=6000),
        LevelType=dict(Type=level_type, Number=number, Key=goal_key),
        BallNumber=50 + design["rows"],
    )


def write_level(path, level):
    lines = ["{", '  "ObjChance": [']
    lines.append(",\n".join('    {"Key": "%s", "P": %d}' % (c["Key"], c["P"]) for c in level["ObjChance"]))
    lines.append("  ],")
    lines.append('  "bubble": [')
    lines.append(",\n".join('    {"key": "%s", "x": %d, "y": %d, "T": 0, "I": %d, "C": %d, "F": "%s"}' %
                            (b["key"], b["x"], b["y"], b["I"], b["C"], b["F"]) for b in level["bubble"]))
    lines.append("  ],")
    lines.append('  "sub": [\n  ],')
    lines.append('  "tile": [')
    if level["tile"]:
        lines.append(",\n".join('    {"key": "star", "x": %d, "y": %d, "T": 0}' % (t["x"], t["y"]) for t in level["tile"]))
    lines.append("  ],")
    star = level["Star"]
    lines.append('  "Star": {"star1": %d, "star2": %d, "star3": %d},' % (star["star1"], star["star2"], star["star3"]))
    goal = level["LevelType"]
    lines.append('  "LevelType": {"Type": %d, "Number": %d, "Key": "%s"},' % (goal["Type"], goal["Number"], goal["Key"]))
    lines.append('  "BallNumber": %d' % level["BallNumber"])
    lines.append("}")
    with open(path, "w") as out:
        out.write("\n".join(line for line in lines if line != "") + "\n")


# Pages are widgets of the tutorial layout (guid_page_<topic>, guid_finger for the last call to shoot);
# their texts are ids of the text catalogue, Resources/lang/vorod.pot.
GUIDES = {
    1: [("guid_page_aim", "tutorial.aim", 28),
        ("guid_page_match", "tutorial.match", 28),
        ("guid_page_drop", "tutorial.drop", 28),
        ("guid_finger", "tutorial.shoot", 28)],
    2: [("guid_page_tiles", "tutorial.tiles", 28)],
    # Each special gets a page on the first level that shows it.
    3: [("guid_page_air", "tutorial.air", 28)],
    4: [("guid_page_gems", "tutorial.gems", 28)],
    5: [("guid_page_lightning", "tutorial.lightning", 28)],
    6: [("guid_page_rock", "tutorial.rock", 28)],
    7: [("guid_page_cloud", "tutorial.cloud", 28)],
    8: [("guid_page_blackhole", "tutorial.black_hole", 28)],
    13: [("guid_page_aim", "tutorial.bounce", 28)],
    14: [("guid_page_drop", "tutorial.top_row", 28)],
}


def write_config(resources):
    path = os.path.join(resources, "UI", "ui_cfg.json")
    with open(path) as source:
        text = source.read()
    config = json.loads(text)
    start = text.index('  "guid_param": [')
    end = text.index('  "shop": [')
    guides = ['  "guid_param": [']
    entries = []
    for level, pages in sorted(GUIDES.items()):
        body = ",\n".join('        {"picname": "%s", "noticeid": "%s", "fontsize": %d}' % page
                          for page in pages)
        entries.append('    {"level": %d, "picarray": [\n%s\n      ]}' % (level, body))
    guides.append(",\n".join(entries))
    guides.append("  ],\n")
    text = text[:start] + "\n".join(guides) + text[end:]
    text = text.replace('"levelCount": %d,' % config["levelCount"], '"levelCount": %d,' % LEVEL_COUNT, 1)
    pages = (LEVEL_COUNT + LEVELS_PER_PAGE - 1) // LEVELS_PER_PAGE
    start = text.index('  "scrollviewbg": [')
    end = text.index('  "scrollmenupic": [')
    # Two pictures serve the pages in turn.
    rows = ",\n".join('    {"page": %d, "bgpath": "UI/UI/map/map_page_%d.jpg"}' % (page, 2 - page % 2)
                      for page in range(1, pages + 1))
    text = text[:start] + '  "scrollviewbg": [\n' + rows + "\n  ],\n" + text[end:]
    with open(path, "w") as out:
        out.write(text)


def write_map(resources):
    lines = ["level,x,y,value3,page"]
    for level in range(1, LEVEL_COUNT + 1):
        index = (level - 1) % LEVELS_PER_PAGE
        lines.append("%d,%.1f,%.1f,0,%d" % (level, MAP_X[index], 140.0 + 112.0 * index,
                                             (level - 1) // LEVELS_PER_PAGE + 1))
    with open(os.path.join(resources, "config_CSV", "Point.csv"), "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Resources")
    for number in range(FIRST_GENERATED, LEVEL_COUNT + 1):
        level = build(number)
        path = os.path.join(resources, "Level", "Level_%d.json" % number)
        if os.path.exists(path):
            with open(path) as existing:
                try:
                    old = json.load(existing)
                    level["BallNumber"] = old.get("BallNumber", level["BallNumber"])
                    level["Star"] = old.get("Star", level["Star"])
                except ValueError:
                    pass
        write_level(path, level)
    write_map(resources)
    write_config(resources)


if __name__ == "__main__":
    sys.exit(main())
