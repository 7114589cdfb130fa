#!/usr/bin/env python3
"""Real play, level by level: the board's frame update over its own physics step.

Runs vorod_bench's BM_RealPlay cases (every shipped level's recorded win,
level 1 won and lost by the desktop scripts, and the 199-row board played for
40 shots) once per round, RUNS rounds, so that the rounds interleave and every
case meets the same machine load. Prints the medians as markdown tables:
  - board update / physics step (the dump's "timing"), per case;
  - whole game frame / physics step, per case;
  - the goals' figures: the worst board / physics median, the 199-row board's
    whole frame per physics step over level 1's, and level 1 won and lost in
    simulated seconds per second of frame time.

With --vs OTHER_BENCH_BINARY (an older build, say) each round runs both, one
after the other, and both get their tables.

Usage: bench/realplay_table.py [BENCH_BINARY] [--vs OTHER] [--runs N] [--cpu N] [--filter REGEX]
"""
import argparse
import os
import statistics
import sys

from bench_report import iterations

COLUMNS_PER_TABLE = 12


def run_round(bench, cpu, pattern):
    command = [bench, "--benchmark_filter=BM_RealPlay/(%s)/" % pattern]
    if cpu is not None:
        command = ["taskset", "-c", str(cpu)] + command
    context, rows = iterations(command)
    return context.get("load_avg"), {row["run_name"].split("/")[1]: row for row in rows}


def label(name):
    if name.startswith("level_"):
        return name[len("level_"):]
    return {"rows199_40shots": "199 rows, 40 shots", "level1_won": "1 won (script)",
            "level1_lost": "1 lost (script)"}.get(name, name)


def order(name):
    if name.startswith("level_"):
        return (0, int(name[len("level_"):]))
    return (1, name)


def table(names, title, values):
    lines = []
    for start in range(0, len(names), COLUMNS_PER_TABLE):
        chunk = names[start:start + COLUMNS_PER_TABLE]
        lines.append("| level | " + " | ".join(label(n) for n in chunk) + " |")
        lines.append("|---|" + "---|" * len(chunk))
        lines.append("| %s | " % title + " | ".join("%.2f" % values[n] for n in chunk) + " |")
        lines.append("")
    return "\n".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench", nargs="?", default=os.path.join(here, "..", "build", "bench", "vorod_bench"))
    parser.add_argument("--vs", default=None, help="a second vorod_bench, run in turn with the first")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cpu", type=int, default=None, help="pin every run to this processor")
    parser.add_argument("--filter", default=".*", help="case names, a regular expression")
    args = parser.parse_args()

    benches = [args.bench] + ([args.vs] if args.vs else [])
    samples = [{} for _ in benches]
    loads = []
    for _ in range(args.runs):
        for which, bench in enumerate(benches):
            load, rows = run_round(bench, args.cpu, args.filter)
            loads.append(load)
            for name, row in rows.items():
                samples[which].setdefault(name, []).append(row)
    print("%d rounds of %s; load average at the start of each run: %s" % (
        args.runs, " and ".join(benches), loads))
    for bench, found in zip(benches, samples):
        print()
        print("## %s" % bench)
        print()
        report(found)


def report(samples):
    if not samples:
        print("no BM_RealPlay case matched")
        return

    def median(name, key):
        return statistics.median(r[key] for r in samples[name])

    names = sorted(samples, key=order)
    board = {n: median(n, "boardOverPhysics") for n in names}
    frame = {n: median(n, "frameOverPhysics") for n in names}
    print(table(names, "board / physics (median)", board))
    print(table(names, "whole frame / physics (median)", frame))

    levels = [n for n in names if n.startswith("level_") or n.startswith("rows")]
    if levels:
        worst = max(levels, key=lambda n: board[n])
        print("worst board / physics median: %.3f (%s); goal at most 1.15" % (board[worst], label(worst)))
    tall = "rows199_40shots"
    for short in ("level_1", "level1_won", "level1_lost"):
        if tall in frame and short in frame:
            print("whole frame per physics step, 199 rows over level %s: %.2f; goal at most 1.3" %
                  (label(short), frame[tall] / frame[short]))
    for name in ("level1_won", "level1_lost"):
        if name in samples:
            print("level %s: %.0f x real time (frames %d, whole frames %.0f ms, median)" % (
                label(name), median(name, "timesRealTime"), median(name, "frames"), median(name, "frameMs")))

if __name__ == "__main__":
    main()
