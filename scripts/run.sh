#!/usr/bin/env bash
# Builds Vorod (Release, into build/) and starts it at the launch: in a
# window, or headless when there is no display. Extra arguments go to
# `vorod` (`--level N` opens a level directly, `--screen map` the level map).
# CMAKE_BUILD_PARALLEL_LEVEL=N builds with N jobs (default: one per core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/jobs.sh"
jobs="$(vorod_jobs)"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
# Only the game and its library: tests, benchmarks and tools are test.sh's.
cmake --build "$root/build" -j"$jobs" --target vorod vorod_host
exec "$root/build/vorod" "$@"
