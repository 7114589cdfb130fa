#!/usr/bin/env bash
# Builds Vorod with clang for x86-64 processors with fused multiply-add
# (-mfma) into build-clang-fma/ and replays every recorded game there: the
# game's code must play them as the default build does. The content tools
# are left out (the asset generator needs a newer clang).
#   ./scripts/fma.sh              the recorded wins, the session and the state hashes
#   ./scripts/fma.sh -R Headless  other ctest arguments instead
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-clang-fma"
source "$root/scripts/jobs.sh"
jobs="$(vorod_jobs)"

"$root/scripts/setup.sh"
if ! grep -qw fma /proc/cpuinfo; then
  echo "fma: this processor has no FMA instructions; nothing to check" >&2
  exit 0
fi

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# clang contracts a*b+c into one instruction by default once FMA is there;
# the project's own flags must switch that off.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-mfma" -DCMAKE_CXX_FLAGS="-mfma" -DVOROD_BENCH=OFF -DVOROD_TOOLS=OFF "${launcher[@]}"
cmake --build "$build" -j"$jobs"
if (($# == 0)); then
  set -- -R 'AutoplayProves|StateHash'
fi
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"
