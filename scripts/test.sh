#!/usr/bin/env bash
# Builds Vorod and runs every test.
#   ./scripts/test.sh              Release build in build/
#   ./scripts/test.sh --sanitize   AddressSanitizer + UBSan build in build-asan/
# Further arguments go to ctest (e.g. -R Headless).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

sanitize=0
if [[ "${1:-}" == "--sanitize" ]]; then
  sanitize=1
  shift
fi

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
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
