#!/usr/bin/env python3
"""Takes the store listing's pictures headless from scripted scenes: the main
menu, the level map of a game under way, a level mid-cascade, the result
dialog of a level won and colour-blind mode.

  store_screenshots.py [--vorod BUILD/vorod] [--out DIR] [--size WxH] [--language CODE]

The defaults are the build's binary, packaging/screenshots, 1080x1920 and
English; the AppStream metadata names these files. Each scene is a fresh game
with a save of its own, so the same binary always takes the same pictures.
"""
import argparse
import base64
import json
import os
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# Level 1 played to its win by shots of a shipped script (seed 5): the top row
# breaks at frame 760 and the board falls; the result shows from frame 1150.
WIN_SCRIPT = os.path.join(ROOT, "tests", "desktop", "scripts", "level1_win.json")


def encoded(number):
    return base64.b64encode(str(number).encode()).decode()


def progress_store(path):
    """A settings store of a game under way: eight levels played, the ninth next."""
    stars = [3, 3, 2, 3, 2, 3, 1, 2]
    entries = {"TheGameIsInited": ("bool", True), "FIRST_TIME_VALUE": ("bool", True),
               "DESIGN_LEVEL_NUM": ("string", encoded(60)), "UNLOCK_LEVEL": ("string", encoded(len(stars) + 1)),
               "USER_GOLD": ("string", encoded(1250))}
    for skill, count in enumerate([1, 2, 1, 2, 3, 1]):
        entries["SKILL_NUM_%d" % skill] = ("string", encoded(count))
    for level, count in enumerate(stars, start=1):
        score = 9000 + 1370 * level
        entries["LEVEL_STAR_%d" % level] = ("string", encoded(count))
        for key in ("LEVEL_SCORE_%d", "LEVEL_HIGH_SCORE_%d"):
            entries[key % level] = ("string", encoded(score))
    lines = ['"entries":[']
    keys = sorted(entries)
    for i, key in enumerate(keys):
        kind, value = entries[key]
        entry = json.dumps({"key": key, "type": kind, "value": value}, separators=(",", ":"))
        lines.append(entry + ("," if i + 1 < len(keys) else ""))
    body = ("\n".join(lines) + "\n]}\n").encode()
    header = '{"format":"vorod-settings","version":1,"length":%d,"crc32":"%08x",\n' % (
        len(body), zlib.crc32(body) & 0xFFFFFFFF)
    with open(path, "wb") as out:
        out.write(header.encode() + body)


SCENES = [
    ("menu.png", ["--screen", "menu", "--frames", "90"], False),
    ("map.png", ["--screen", "map", "--frames", "90"], True),
    ("cascade.png", ["--level", "1", "--seed", "5", "--script", WIN_SCRIPT, "--frames", "760"], False),
    ("result.png", ["--level", "1", "--seed", "5", "--script", WIN_SCRIPT, "--frames", "1200"], False),
    ("colour-blind.png", ["--colour-blind", "on", "--level", "6", "--frames", "240"], True),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vorod", default=os.path.join(ROOT, "build", "vorod"))
    parser.add_argument("--out", default=os.path.join(ROOT, "packaging", "screenshots"))
    parser.add_argument("--size", default="1080x1920")
    parser.add_argument("--language", default="en")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="vorod-shots-") as scratch:
        for name, options, under_way in SCENES:
            save = os.path.join(scratch, name + ".settings.json")
            if under_way:
                progress_store(save)
            command = [args.vorod, "--headless", "--size", args.size, "--language", args.language, "--save", save,
                       "--resources", os.path.join(ROOT, "Resources"),
                       "--screenshot", os.path.join(args.out, name)] + options
            done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if done.returncode != 0:
                sys.stderr.write("store_screenshots: %s failed:\n%s" % (name, done.stderr))
                return 1
            print(os.path.join(args.out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
