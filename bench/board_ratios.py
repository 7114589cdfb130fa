#!/usr/bin/env python3
"""The board benchmark's three ratios, as min / median / max over repetitions.

Runs vorod_bench's interleaved board-against-bare-step cases and the real-play
cases with Google Benchmark's repetitions and prints:
  1. each board's frame update over a bare Box2D step of a copy of its own world,
  2. the 200-row board's frame update over the 20-row board's (repetition by repetition),
  3. in real play (level 1 won and lost by the desktop scripts, the 199-row board), the board's
     frame update over the physics step of the same frames; realplay_table.py has every level.

Usage: bench/board_ratios.py [BENCH_BINARY] [--repetitions N]
"""
import argparse
import os
import statistics
import sys

from bench_report import iterations


def spread(values):
    return "min %.3f  median %.3f  max %.3f  (%d repetitions)" % (
        min(values), statistics.median(values), max(values), len(values))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench", nargs="?", default=os.path.join(here, "..", "build", "bench", "vorod_bench"))
    parser.add_argument("--repetitions", type=int, default=10)
    args = parser.parse_args()

    cases = "BM_BoardFrameOverBareStep|BM_RealPlay/(level1_lost|level1_won|rows199)"
    context, rows = iterations([args.bench, "--benchmark_filter=" + cases,
                                "--benchmark_repetitions=%d" % args.repetitions])
    runs = {}
    for row in rows:
        runs.setdefault(row["run_name"], []).append(row)

    print("Load average when started: %s" % context.get("load_avg"))
    print("1. board frame update / bare step of its own world copy")
    for rows in (200, 20):
        reps = runs.get("BM_BoardFrameOverBareStep/%d" % rows, [])
        if reps:
            print("   %3d rows: %s   (frame median %.1f us, bare median %.1f us)" % (
                rows, spread([r["frameOverBare"] for r in reps]),
                statistics.median(r["frameUs"] for r in reps), statistics.median(r["bareUs"] for r in reps)))
    tall = runs.get("BM_BoardFrameOverBareStep/200", [])
    short = runs.get("BM_BoardFrameOverBareStep/20", [])
    if tall and short:
        print("2. 200-row frame update / 20-row frame update")
        print("   %s" % spread([a["frameUs"] / b["frameUs"] for a, b in zip(tall, short)]))
    print("3. real play: board frame update / physics step, same frames")
    for name, reps in sorted(runs.items()):
        if name.startswith("BM_RealPlay/"):
            print("   %-34s %s   (board %.0f ms, physics %.0f ms, whole frames %.0f ms a run)" % (
                name.split("/")[1], spread([r["boardOverPhysics"] for r in reps]),
                statistics.median(r["boardUpdateMs"] for r in reps), statistics.median(r["physicsMs"] for r in reps),
                statistics.median(r["frameMs"] for r in reps)))


if __name__ == "__main__":
    main()
