#!/usr/bin/env bash
# Cross-builds Vorod for arm64 into build-arm64/ and runs the test suite there
# under qemu (installed by scripts/setup.sh --arm64).
#   ./scripts/arm64.sh            build everything and run every test
#   ./scripts/arm64.sh -R Level   further arguments go to ctest
#   ./scripts/arm64.sh --build    build only
#   ./scripts/arm64.sh --short    only the unit tests (engine, game) and the
#                                 recorded games (every level's win, the session)
# Exits 3, having run nothing, when Box2D's source package cannot be fetched.
# Box2D is built from Debian's source package with the game's floating-point
# flags and linked in statically: Debian's arm64 library is compiled with the
# compiler's default multiply-add fusing, which plays recorded games out
# differently from an x86-64 machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-arm64"
toolchain="$root/cmake/toolchains/aarch64-linux-gnu.cmake"
source "$root/scripts/jobs.sh"
jobs="$(vorod_jobs)"

mode=all
if [[ "${1:-}" == "--build" || "${1:-}" == "--short" ]]; then
  mode="${1#--}"
  shift
fi

"$root/scripts/setup.sh" --arm64

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Box2D from its Debian source package, with Debian's own arm64 flags plus
# -ffp-contract=off; rebuilt when the source version or these flags change.
box2d="$build/box2d"
box2d_version="$(apt-cache showsrc box2d | sed -n 's/^Version: //p' | head -n 1)"
box2d_flags="-ffp-contract=off -DB2_SHARED"
box2d_stamp="$box2d_version $box2d_flags"
if [[ ! -f "$box2d/install/lib/cmake/box2d/box2dConfig.cmake" ||
      "$(cat "$box2d/stamp" 2>/dev/null)" != "$box2d_stamp" ]]; then
  rm -rf "$box2d"
  mkdir -p "$box2d/source"
  # The source comes from the package archive; without it (no network, no
  # deb-src) there is nothing to build against, which is not a test failure.
  if ! (cd "$box2d/source" && apt-get source --only-source box2d >/dev/null); then
    echo "arm64: Box2D's source package could not be fetched; the arm64 suite is skipped" >&2
    exit 3
  fi
  source_dir="$(find "$box2d/source" -mindepth 1 -maxdepth 1 -type d -name 'box2d-*' | head -n 1)"
  # B2_SHARED keeps Box2D's API visible from the game library, as from Debian's
  # shared one: the tests and tools call it through there.
  flags="$(DEB_HOST_ARCH=arm64 dpkg-buildflags --get CXXFLAGS) $box2d_flags"
  cmake -S "$source_dir" -B "$box2d/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" \
    -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF -DCMAKE_INSTALL_PREFIX="$box2d/install" -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
  cmake --build "$box2d/build" -j"$jobs"
  cmake --install "$box2d/build" >/dev/null
  echo "$box2d_stamp" >"$box2d/stamp"
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -Dbox2d_DIR="$box2d/install/lib/cmake/box2d"
cmake --build "$build" -j"$jobs"
case "$mode" in
  build) ;;
  short)
    ctest --test-dir "$build" --output-on-failure -j"$jobs" -L '^(engine|Classes)$' "$@"
    ctest --test-dir "$build" --output-on-failure -j"$jobs" -R '^(Recorded/)?AutoplayProves' "$@"
    ;;
  *) ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@" ;;
esac
