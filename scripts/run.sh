#!/usr/bin/env bash
# Builds Vorod (Release, into build/) and starts it at the launch: in a
# window, or headless when there is no display. Extra arguments go to
# `vorod` (`--level N` opens a level directly, `--screen map` the level map).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
# Only the game and its library: tests, benchmarks and tools are test.sh's.
cmake --build "$root/build" -j"$(nproc)" --target vorod vorod_host
exec "$root/build/vorod" "$@"
