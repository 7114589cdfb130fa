#!/usr/bin/env bash
# Builds Vorod (Release, into build/) and starts it: in a window, or as the
# headless demo when there is no display. Extra arguments go to `vorod`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" -j"$(nproc)"
exec "$root/build/vorod" "$@"
