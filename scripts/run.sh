#!/usr/bin/env bash
# Builds Vorod (Release, into build/) and starts it: in a window, or as the
# headless demo when there is no display. Extra arguments go to `vorod`;
# without any, the first level opens (the menus come later).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
# Only the game and its library: tests, benchmarks and tools are test.sh's.
cmake --build "$root/build" -j"$(nproc)" --target vorod vorod_host
if [ "$#" -eq 0 ]; then
    set -- --level 1
fi
exec "$root/build/vorod" "$@"
