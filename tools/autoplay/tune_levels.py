#!/usr/bin/env python3
"""Sets the shots and star thresholds of the level files so that a human-like
player's first-try win rate follows the curve below, and shows how the
players fare.

  tune_levels.py measure AUTOPLAY games.jsonl [--shots 99] [--bot] [--seeds 1-60] [--procs 4] [--aim-noise 1.5]
  tune_levels.py shots human99.jsonl --bot bot99.jsonl   # "BallNumber" from games with plenty of shots
  tune_levels.py refine human.jsonl --bot bot99.jsonl    # fewer shots where those win too often
  tune_levels.py stars human.jsonl --bot bot.jsonl       # "Star" from games with the level's own shots
  tune_levels.py table human.jsonl                       # the markdown table of docs/levels.md
  tune_levels.py plot human.jsonl docs/levels_curve.svg  # the curve as a picture

measure plays every level with `autoplay --human` (or the trial bot with
--bot: `--quick`, one process at a time of three trials) over the seeds, in
--procs processes at once, and writes their reports; with --shots N it plays
a copy of the resources in which every level has N shots, to see how many
shots each game needed.

The curve: the human-like player wins about 95 % of level 1 at the first try
and about 55 % of level 60, in a straight line between; every fifth level is
harder by ten points and the level after it easier by five (never above 92 %
after level 1). Shots: the fewest with which that share of the games with
plenty of shots reached the goal (but no more than half again what five
points fewer need: a few games that go astray for long are not chased), and
never fewer than the trial bot needed plus two in its recorded game (seed
1), so the bot's recorded win of every level stays a win. Then, measured
with the levels' own shots (the shots a level hands out on the way make
those win more often), a level loses as many shots as keep that share of its
games won: a game won with L shots left is counted as won with up to L
fewer, down to the bot's floor. Level 1 keeps its 25 shots and its stars:
nearly every game there ends with the first or second shot whatever it has,
and the fixed level-1 scripts of the tests (the lost game spends all 25) are
made for them. Stars: star 1 under all but the weakest 3 % of the winning
scores, and at most 85 % of the trial bot's weakest score that reached the
goal (it wins in fewer shots, so with fewer points: reaching the goal below
star 1 loses the level); star 2 at their median, star 3 at their 90th
percentile.
"""
import argparse
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# Share of the goal-reaching games that may fall below the first star.
STAR_LOSS = 0.03
# How much lower a share the shots may fall back to when the last games of a
# level need many more.
TAIL_SHARE = 0.05
# Star 1 at most this share of the trial bot's weakest score that reached the goal.
BOT_STAR_SHARE = 0.85
# Levels whose shots and stars stay as drawn.
KEEP_AS_DRAWN = {1}


def target(level, last):
    """The first-try win rate the level is tuned to."""
    rate = 0.95 - 0.40 * (level - 1) / max(1, last - 1)
    if level % 5 == 0:
        rate -= 0.10
    elif level % 5 == 1 and level > 1:
        rate += 0.05
    # Past level 1 a few games in a hundred go astray whatever the shots:
    # aiming above 92 % would only hand out shots for them.
    return min(0.95 if level == 1 else 0.92, rate)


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


def numbers(text):
    """ "1-3,7" -> [1, 2, 3, 7]."""
    out = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        out.extend(range(int(low), int(high or low) + 1))
    return out


def measure(args):
    resources = args.resources
    scratch = None
    if args.shots:
        scratch = tempfile.mkdtemp(prefix="vorod-tune-")
        resources = os.path.join(scratch, "Resources")
        shutil.copytree(args.resources, resources)
        for name in os.listdir(os.path.join(resources, "Level")):
            level = int(re.search(r"\d+", name).group())
            replace_in_level(resources, level, r'"BallNumber": *\d+', '"BallNumber": %d' % args.shots)
    seeds = numbers(args.seeds)
    procs = 1 if args.bot else max(1, args.procs)
    chunks = [seeds[i::procs] for i in range(procs)]
    player = ["--quick", "--jobs", "3"] if args.bot else ["--human", "--aim-noise", str(args.aim_noise)]
    runs = []
    for chunk in chunks:
        if not chunk:
            continue
        command = [args.autoplay, "--resources", resources, "--levels", args.levels,
                   "--seeds", ",".join(map(str, chunk))] + player
        runs.append(subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True))
    with open(args.out, "w") as out:
        for run in runs:
            out.write(run.communicate()[0])
    if scratch:
        shutil.rmtree(scratch)


def needed(game):
    """Shots a game needed to reach its goal; None when it never did."""
    return game["shotsTaken"] if game.get("goalReached") else None


def bot_floor(level, games):
    """The fewest shots with which the trial bot wins its recorded game (seed
    1), with two to spare."""
    recorded = [game for game in games if game.get("seed") == 1]
    if not recorded:
        return 1
    counts = [needed(game) for game in recorded]
    if None in counts:
        print("level %d: the bot did not reach the goal in its recorded game" % level, file=sys.stderr)
    return max([n for n in counts if n is not None] + [0]) + 2


def tune_shots(args):
    human = read_games(args.games)
    bot = read_games(args.bot) if args.bot else {}
    last = max(human)
    for level, played in sorted(human.items()):
        if level in KEEP_AS_DRAWN:
            continue
        want = target(level, last)
        counts = sorted(n for n in map(needed, played) if n is not None)

        def shots_for(share):
            rank = math.ceil(share * len(played))
            return counts[max(0, rank - 1)] if rank <= len(counts) else None

        shots = shots_for(want)
        # The last few games of a level can go astray for long; the shots do
        # not chase them past half again what a share five points lower needs.
        lower = shots_for(want - TAIL_SHARE)
        if lower is not None and (shots is None or shots > lower * 1.5 + 2):
            print("level %d: %d %% of the games would need %s shots; given %d" %
                  (level, round(100 * want), shots if shots else "more than the games had", int(lower * 1.5 + 2)),
                  file=sys.stderr)
            shots = int(lower * 1.5 + 2)
        if shots is None:
            shots = counts[-1] if counts else 99
        shots = max(shots, bot_floor(level, bot.get(level, [])))
        replace_in_level(args.resources, level, r'"BallNumber": *\d+', '"BallNumber": %d' % shots)


def refine_shots(args):
    """Fewer shots for the levels that the games with their own shots win
    more often than the curve asks: a game won with L shots left would still
    have been won with up to L shots fewer (the shots a level hands out on
    the way come all the same)."""
    games = read_games(args.games)
    bot = read_games(args.bot) if args.bot else {}
    last = max(games)
    for level, played in sorted(games.items()):
        if level in KEEP_AS_DRAWN:
            continue
        shots = level_facts(args.resources, level)[1]
        want = target(level, last)
        thresholds = level_facts(args.resources, level)[4]
        left = [g["shotsLeft"] for g in played if g.get("goalReached") and stars_of(g["score"], thresholds) >= 1]
        fewer = 0
        while (shots - fewer - 1 >= bot_floor(level, bot.get(level, [])) and
               sum(1 for n in left if n >= fewer + 1) >= want * len(played)):
            fewer += 1
        if fewer:
            print("level %d: %d shots instead of %d" % (level, shots - fewer, shots), file=sys.stderr)
            replace_in_level(args.resources, level, r'"BallNumber": *\d+', '"BallNumber": %d' % (shots - fewer))


def round_down(value, step=50):
    return int(value // step * step)


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, int(share * len(ordered))))]


def tune_stars(args):
    bot = read_games(args.bot) if args.bot else {}
    for level, played in sorted(read_games(args.games).items()):
        if level in KEEP_AS_DRAWN:
            continue
        scores = [game["score"] for game in played if game.get("goalReached")]
        if not scores:
            print("level %d: no game reached the goal; stars left as they are" % level, file=sys.stderr)
            continue
        star1 = max(50, round_down(percentile(scores, STAR_LOSS)))
        # The trial bot reaches the goal in fewer shots and so with fewer
        # points; star 1 stays under its weakest such game, so it wins too.
        bot_scores = [game["score"] for game in bot.get(level, []) if game.get("goalReached")]
        if bot_scores:
            star1 = min(star1, max(50, round_down(BOT_STAR_SHARE * min(bot_scores))))
        star2 = max(star1 + 50, round_down(statistics.median(scores)))
        star3 = max(star2 + 50, round_down(percentile(scores, 0.9)))
        replace_in_level(args.resources, level, r'"Star": *\{[^}]*\}',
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


def rows_of(games, resources):
    """Per level: its facts and how the games went."""
    out = []
    last = max(games)
    for level, played in sorted(games.items()):
        goal, shots, rows, specials, thresholds = level_facts(resources, level)
        stars = [stars_of(g["score"], thresholds) if g["goalReached"] else 0 for g in played]
        wins = sum(1 for s in stars if s >= 1)
        out.append({
            "level": level, "goal": goal, "shots": shots, "rows": rows, "specials": specials or "-",
            "thresholds": thresholds, "games": len(played), "target": target(level, last),
            "winRate": wins / len(played), "stars": statistics.median(stars),
            "left": statistics.median(g["shotsLeft"] if g["goalReached"] else 0 for g in played),
            "score": statistics.median(g["score"] for g in played),
        })
    return out


def table(args):
    print("| level | goal | shots | rows | specials | stars at | games | win rate (aim) | median stars | median shots left | median score |")
    print("|---:|---|---:|---:|---|---|---:|---:|---:|---:|---:|")
    for r in rows_of(read_games(args.games), args.resources):
        print("| %d | %s | %d | %d | %s | %s | %d | %d %% (%d %%) | %g | %g | %d |" %
              (r["level"], r["goal"], r["shots"], r["rows"], r["specials"], "/".join(map(str, r["thresholds"])),
               r["games"], round(100 * r["winRate"]), round(100 * r["target"]), r["stars"], r["left"], r["score"]))


def plot(args):
    """Win rate (bars, with the aimed rate as a line) and median shots left
    (a line on its own scale) per level, as an SVG picture."""
    rows = rows_of(read_games(args.games), args.resources)
    width, height, left, right, top, bottom = 960, 420, 60, 60, 40, 50
    plot_w, plot_h = width - left - right, height - top - bottom
    step = plot_w / len(rows)
    most_left = max(1, max(r["left"] for r in rows))
    shots_scale = 5 * math.ceil(most_left / 5)

    def x(i):
        return left + step * (i + 0.5)

    def y_rate(rate):
        return top + plot_h * (1 - rate)

    def y_left(value):
        return top + plot_h * (1 - value / shots_scale)

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
           'font-family="DejaVu Sans, sans-serif" font-size="12">' % (width, height, width, height),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="22" font-size="15" font-weight="bold">First-try win rate of the human-like player '
           '(%d games a level) and its median shots left</text>' % (left, rows[0]["games"])]
    for tick in range(0, 101, 20):
        y = y_rate(tick / 100)
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (left, y, width - right, y))
        out.append('<text x="%d" y="%.1f" text-anchor="end" fill="#2a6fdb">%d %%</text>' % (left - 6, y + 4, tick))
        value = shots_scale * tick / 100
        out.append('<text x="%d" y="%.1f" fill="#d2691e">%g</text>' % (width - right + 6, y + 4, value))
    for i, r in enumerate(rows):
        bar_top = y_rate(r["winRate"])
        out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#2a6fdb" opacity="0.75"/>' %
                   (x(i) - step * 0.38, bar_top, step * 0.76, top + plot_h - bar_top))
        if r["level"] % 5 == 0 or r["level"] == 1:
            out.append('<text x="%.1f" y="%d" text-anchor="middle">%d</text>' % (x(i), height - bottom + 16, r["level"]))
    aim = " ".join("%.1f,%.1f" % (x(i), y_rate(r["target"])) for i, r in enumerate(rows))
    out.append('<polyline points="%s" fill="none" stroke="#222" stroke-width="1.5" stroke-dasharray="5,4"/>' % aim)
    shots = " ".join("%.1f,%.1f" % (x(i), y_left(r["left"])) for i, r in enumerate(rows))
    out.append('<polyline points="%s" fill="none" stroke="#d2691e" stroke-width="2"/>' % shots)
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#444"/>' % (left, top + plot_h, width - right, top + plot_h))
    legend_y = height - 12
    out.append('<rect x="%d" y="%d" width="14" height="10" fill="#2a6fdb" opacity="0.75"/>' % (left, legend_y - 9))
    out.append('<text x="%d" y="%d">win rate (left scale)</text>' % (left + 20, legend_y))
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#222" stroke-dasharray="5,4"/>' %
               (left + 190, legend_y - 4, left + 220, legend_y - 4))
    out.append('<text x="%d" y="%d">aimed-for rate</text>' % (left + 226, legend_y))
    out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#d2691e" stroke-width="2"/>' %
               (left + 350, legend_y - 4, left + 380, legend_y - 4))
    out.append('<text x="%d" y="%d">median shots left (right scale)</text>' % (left + 386, legend_y))
    out.append('<text x="%d" y="%d" text-anchor="middle">level</text>' % (width - right - 10, height - bottom + 16))
    out.append("</svg>")
    with open(args.out, "w") as picture:
        picture.write("\n".join(out) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--resources", default=os.path.join(ROOT, "Resources"))
    sub = parser.add_subparsers(dest="what", required=True)
    run = sub.add_parser("measure")
    run.add_argument("autoplay")
    run.add_argument("out")
    run.add_argument("--levels", default="1-60")
    run.add_argument("--seeds", default="1-60")
    run.add_argument("--procs", type=int, default=4)
    run.add_argument("--shots", type=int, default=0)
    run.add_argument("--aim-noise", type=float, default=1.5)
    run.add_argument("--bot", action="store_true")
    shots = sub.add_parser("shots")
    shots.add_argument("games")
    shots.add_argument("--bot")
    refine = sub.add_parser("refine")
    refine.add_argument("games")
    refine.add_argument("--bot")
    stars = sub.add_parser("stars")
    stars.add_argument("games")
    stars.add_argument("--bot")
    sub.add_parser("table").add_argument("games")
    picture = sub.add_parser("plot")
    picture.add_argument("games")
    picture.add_argument("out")
    args = parser.parse_args()
    {"measure": measure, "shots": tune_shots, "refine": refine_shots, "stars": tune_stars, "table": table, "plot": plot}[args.what](args)


if __name__ == "__main__":
    sys.exit(main())
