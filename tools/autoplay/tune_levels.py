#!/usr/bin/env python3
"""Sets shots and star thresholds of the level files from the bot's games,
and prints the table of how the bot fares.

  autoplay --levels 2-60 --seeds 1-5 > games.jsonl
  tune_levels.py shots games.jsonl [--resources DIR]   # "BallNumber" from the shots the bot needed
  autoplay --levels 2-60 --seeds 1-5 > games.jsonl     # again: the bonus throw depends on the shots
  tune_levels.py stars games.jsonl [--resources DIR]   # "Star" from the bot's winning scores
  tune_levels.py table games.jsonl                     # the markdown table of docs/levels.md

Levels 1 to 12 are drawn by hand and never changed. A level the bot did not
bring to its goal in some game is named on stderr and keeps its shots; its
stars come from the games that reached the goal.

Shots: the most the bot needed over its games, plus a share that shrinks from
60 % on the early levels to 25 % on the last, plus two. Stars: star 3 at the
bot's best score, star 1 near its median winning score but below what its
weakest win scored (a score below star 1 loses the level, and every level
must stay winnable), star 2 halfway.
"""
import argparse
import json
import math
import os
import re
import statistics
import sys

HAND_MADE = set(range(1, 13))


def read_games(path):
    games = {}
    with open(path) as source:
        for line in source:
            line = line.strip()
            if not line.startswith("{"):
                continue
            game = json.loads(line)
            if "report" in game:
                game = game["report"]
            if "level" in game:
                games.setdefault(game["level"], []).append(game)
    return games


def level_path(resources, level):
    return os.path.join(resources, "Level", "Level_%d.json" % level)


def replace_in_level(resources, level, pattern, replacement):
    path = level_path(resources, level)
    with open(path) as source:
        text = source.read()
    text, count = re.subn(pattern, replacement, text, count=1)
    if count != 1:
        raise SystemExit("%s: no match for %s" % (path, pattern))
    with open(path, "w") as out:
        out.write(text)


def all_reached(level, games):
    if all(game.get("goalReached") for game in games):
        return True
    print("level %d: the bot missed the goal in %d of %d games; left as it is" %
          (level, sum(1 for g in games if not g.get("goalReached")), len(games)), file=sys.stderr)
    return False


def tune_shots(games, resources, last_level):
    for level, played in sorted(games.items()):
        if level in HAND_MADE or not all_reached(level, played):
            continue
        needed = max(game["shotsTaken"] for game in played)
        share = 0.6 - 0.35 * min(1.0, max(0.0, (level - 2) / max(1, last_level - 2)))
        shots = int(math.ceil(needed * (1.0 + share))) + 2
        replace_in_level(resources, level, r'"BallNumber": *\d+', '"BallNumber": %d' % shots)


def round_down(value, step=50):
    return int(value // step * step)


def tune_stars(games, resources):
    for level, played in sorted(games.items()):
        if level in HAND_MADE:
            continue
        all_reached(level, played)
        # The thresholds come from the games that reached the goal.
        scores = sorted(game["score"] for game in played if game.get("goalReached"))
        if not scores:
            continue
        star3 = max(round_down(scores[-1]), 300)
        # Below the weakest win, so that a game like it (or a little worse) is won too.
        star1 = max(50, round_down(min(statistics.median(scores) * 0.8, scores[0] * 0.85)))
        star1 = min(star1, star3 - 100)
        star2 = max(star1 + 50, round_down((star1 + star3) / 2))
        star3 = max(star3, star2 + 50)
        replace_in_level(resources, level, r'"Star": *\{[^}]*\}',
                         '"Star": {"star1": %d, "star2": %d, "star3": %d}' % (star1, star2, star3))


def level_facts(resources, level):
    with open(level_path(resources, level)) as source:
        data = json.load(source)
    goal = data["LevelType"]
    kinds = {0: "tiles", 1: goal["Key"], 2: "gems"}
    specials = sorted({b["key"] for b in data["bubble"]} & {"air", "lightning", "rock", "blackhole", "gem"})
    if any(b["F"] != "N" for b in data["bubble"]):
        specials.append("cloud")
    rows = max(b["x"] for b in data["bubble"]) + 1
    star = data["Star"]
    thresholds = (star["star1"], star["star2"], star["star3"])
    return "%d %s" % (goal["Number"], kinds.get(goal["Type"], "?")), data["BallNumber"], rows, " ".join(specials), thresholds


def stars_of(score, thresholds):
    """Stars by the level file's thresholds as they are now (the games may predate them)."""
    return sum(1 for threshold in thresholds if score >= threshold)


def table(games, resources):
    print("| level | goal | shots | rows | specials | stars at | games | win rate | median stars | median shots left | median score |")
    print("|---:|---|---:|---:|---|---|---:|---:|---:|---:|---:|")
    for level, played in sorted(games.items()):
        goal, shots, rows, specials, thresholds = level_facts(resources, level)
        stars = [stars_of(g["score"], thresholds) if g["goalReached"] else 0 for g in played]
        wins = sum(1 for s in stars if s >= 1)
        left = statistics.median(g["shotsLeft"] if g["goalReached"] else 0 for g in played)
        score = statistics.median(g["score"] for g in played)
        print("| %d | %s | %d | %d | %s | %s | %d | %d %% | %g | %g | %d |" %
              (level, goal, shots, rows, specials or "-", "/".join(str(t) for t in thresholds), len(played),
               round(100 * wins / len(played)), statistics.median(stars), left, score))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("what", choices=["shots", "stars", "table"])
    parser.add_argument("games")
    parser.add_argument("--resources", default=os.path.join(os.path.dirname(__file__), "..", "..", "Resources"))
    args = parser.parse_args()
    games = read_games(args.games)
    if args.what == "shots":
        tune_shots(games, args.resources, max(games) if games else 2)
    elif args.what == "stars":
        tune_stars(games, args.resources)
    else:
        table(games, args.resources)


if __name__ == "__main__":
    sys.exit(main())
