#!/usr/bin/env bash
# Builds Vorod and runs every test.
#   ./scripts/test.sh              Release build in build/
#   ./scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
#   ./scripts/test.sh -j 2         at most 2 build and test jobs at once
# Jobs: -j N, else CMAKE_BUILD_PARALLEL_LEVEL, else one per core. Further
# arguments go to ctest (e.g. -R Headless).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/jobs.sh"

sanitize=0
jobs=""
while (($# > 0)); do
  case "$1" in
    --sanitize) sanitize=1; shift ;;
    -j) [[ $# -ge 2 ]] || { echo "test.sh: -j needs a number" >&2; exit 2; }; jobs="$2"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    *) break ;;
  esac
done
jobs="$(vorod_jobs "$jobs")"

"$root/scripts/setup.sh"

if ((sanitize)); then
  build="$root/build-asan"
  # Debug keeps assertions on; benchmarks are not run here, so not built.
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVOROD_SANITIZE=ON -DVOROD_BENCH=OFF
  export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  build="$root/build"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"
