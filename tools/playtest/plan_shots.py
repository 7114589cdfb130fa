#!/usr/bin/env python3
"""Plans a headless script of shots for a level by playing it greedily.

The headless runner is reproducible for a seed, so the plan is built one shot
at a time: run the script so far, read the dump, choose the next aim, append
it, and go on until the level has decided. The resulting script replays the
same game from the start.

  plan_shots.py VOROD LEVEL SEED {win,lose} OUT.json [--resources DIR]

"win" aims the shooter at a reachable bubble of its own colour (swapping in
the next bubble when only that one matches, preferring the goal's colour);
"lose" aims each shot where its colour is not, so that it clears nothing.
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile

FRAMES_PER_SHOT = 200      # a shot, its pops and falls, the scroll and the next deal
FIRST_SHOT_FRAME = 400     # after the opening scroll and the first deal
CELL = 64.0                # bubble diameter in design units
TUTORIAL_SKIP = (520.0, 190.0)  # the tutorial overlay's skip picture


def run(vorod, level, seed, script, frames, resources):
    with tempfile.TemporaryDirectory() as folder:
        script_path = os.path.join(folder, "script.json")
        dump_path = os.path.join(folder, "dump.json")
        with open(script_path, "w") as out:
            json.dump(script, out)
        command = [vorod, "--headless", "--level", str(level), "--seed", str(seed), "--frames", str(frames),
                   "--script", script_path, "--dump", dump_path, "--save", os.path.join(folder, "save")]
        if resources:
            command += ["--resources", resources]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(dump_path) as dump:
            return json.load(dump)


def tap(frame, x, y):
    return [{"frame": frame, "type": "touch", "phase": "began", "x": x, "y": y},
            {"frame": frame + 2, "type": "touch", "phase": "ended", "x": x, "y": y}]


def through_tutorial(vorod, level, seed, resources):
    """Taps through the tutorial's pages until its finger lets the player shoot."""
    script, frame = [], 210
    for _ in range(10):
        state = run(vorod, level, seed, script, frame, resources)
        guides = [d for d in (state.get("level") or {}).get("dialogs", []) if d.get("dialog") == "VorodGuidUi"]
        if not guides or guides[0].get("finger") or guides[0].get("finished"):
            break
        script += tap(frame, *TUTORIAL_SKIP)
        frame += 20
    return script, frame


def clear_path(start, target, bubbles):
    """No other bubble lies within one diameter of the straight path."""
    sx, sy = start
    tx, ty = target
    length = math.hypot(tx - sx, ty - sy)
    if length == 0:
        return False
    for bubble in bubbles:
        px, py = bubble["position"]
        if (px, py) == (tx, ty):
            continue
        along = ((px - sx) * (tx - sx) + (py - sy) * (ty - sy)) / length
        # Beside the target the shot lands by it either way.
        if along <= 0 or along >= length - CELL * 0.9:
            continue
        across = abs((px - sx) * (ty - sy) - (py - sy) * (tx - sx)) / length
        if across < CELL * 0.9:
            return False
    return True


def aim_for(board, key, goal_key):
    aims = aims_for(board, key, goal_key, 1)
    return aims[0] if aims else None


def aims_for(board, key, goal_key, count):
    """The best few aims at a bubble of the shot's colour, best first."""
    shooter = board["launcher"]["shooterPoint"]
    bubbles = [b for b in board["bubbles"] if b.get("position") and b.get("shown")]
    aims = []
    for bubble in bubbles:
        if bubble["key"] != key:
            continue
        x, y = bubble["position"]
        dx, dy = x - shooter[0], y - shooter[1]
        distance = math.hypot(dx, dy)
        if dy <= 60 or abs(dx) / distance >= 0.9 or not clear_path(shooter, (x, y), bubbles):
            continue
        mates = sum(1 for other in bubbles if other["key"] == key and
                    math.hypot(other["position"][0] - x, other["position"][1] - y) < CELL * 1.2)
        aims.append((mates * 10 + (50 if key == goal_key else 0) - y / 100.0, x, y))
    aims.sort(key=lambda aim: -aim[0])
    return aims[:count]


def goal_key_of(level, resources):
    root = resources or os.path.join(os.path.dirname(__file__), "..", "..", "Resources")
    with open(os.path.join(root, "Level", "Level_%d.json" % level)) as level_file:
        return json.load(level_file).get("LevelType", {}).get("Key", "")


def quiet_aim(board, key):
    """A reachable bubble of another colour with none of the shot's colour near it."""
    aims = quiet_aims(board, key, 1)
    return aims[0] if aims else None


def quiet_aims(board, key, count):
    """The best few quiet aims, best first."""
    shooter = board["launcher"]["shooterPoint"]
    bubbles = [b for b in board["bubbles"] if b.get("position") and b.get("shown")]
    aims = []
    for bubble in bubbles:
        x, y = bubble["position"]
        dx, dy = x - shooter[0], y - shooter[1]
        distance = math.hypot(dx, dy)
        if bubble["key"] == key or dy <= 60 or abs(dx) / distance >= 0.9 or \
                not clear_path(shooter, (x, y), bubbles):
            continue
        near = sum(1 for other in bubbles if other["key"] == key and
                   math.hypot(other["position"][0] - x, other["position"][1] - y) < CELL * 2.2)
        aims.append((-near * 10 - y / 1000.0, x, y))
    aims.sort(key=lambda aim: -aim[0])
    return aims[:count]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vorod")
    parser.add_argument("level", type=int)
    parser.add_argument("seed", type=int)
    parser.add_argument("mode", choices=["win", "lose"])
    parser.add_argument("out")
    parser.add_argument("--resources")
    args = parser.parse_args()

    script, frame = through_tutorial(args.vorod, args.level, args.seed, args.resources)
    frame = max(frame, FIRST_SHOT_FRAME)
    for _ in range(200):
        state = run(args.vorod, args.level, args.seed, script, frame, args.resources)
        level = state.get("level") or {}
        board = state.get("board") or {}
        if level.get("outcome", {}).get("result", "none") != "none" or level.get("ball_number", 0) <= 0:
            break
        aim = None
        if args.mode == "win":
            goal_key = goal_key_of(args.level, args.resources)
            aim = aim_for(board, board["launcher"]["shooter"], goal_key)
            if aim is None and board["launcher"].get("next"):
                swapped = aim_for(board, board["launcher"]["next"], goal_key)
                if swapped is not None:
                    launcher = board["launcher"]["shooterPoint"]
                    script += tap(frame, launcher[0], launcher[1] - 40)
                    frame += 40
                    aim = swapped
        else:
            aim = quiet_aim(board, board["launcher"]["shooter"])
        if aim is None:
            aim = (0, 360.0, 1000.0)
        script += tap(frame, round(aim[1], 1), round(aim[2], 1))
        frame += FRAMES_PER_SHOT
    frame += 600
    state = run(args.vorod, args.level, args.seed, script, frame, args.resources)
    with open(args.out, "w") as out:
        json.dump(script, out, indent=1)
    level = state.get("level") or {}
    print(json.dumps({"frames": frame, "outcome": level.get("outcome"), "score": level.get("score"),
                      "ball_number": level.get("ball_number"), "sign_gain_goal": level.get("sign_gain_goal")}))


if __name__ == "__main__":
    sys.exit(main())
