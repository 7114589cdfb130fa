#!/usr/bin/env bash
# Builds the asset generator and redraws every generated picture, armature and
# shape file under Resources/. The output is deterministic: a second run
# changes nothing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ASSETGEN_BUILD_DIR:-$root/build-assetgen}"
source "$root/scripts/jobs.sh"
jobs="$(vorod_jobs)"
cmake -S "$root" -B "$build" -DVOROD_BENCH=OFF -DVOROD_TESTS=OFF -DVOROD_TOOLS=ON >/dev/null
cmake --build "$build" --target vorod_assetgen -j"$jobs"
"$build/tools/vorod_assetgen" --out "$root/Resources" "$@"
