#!/usr/bin/env bash
# Packs the build as a .deb in a scratch folder and has lintian look at it:
# it must report no error (its warnings are printed).
#   package_lintian.sh CPACK BUILD_DIR
set -euo pipefail
cpack_command="$1"
build="$2"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$cpack_command" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" ||
    { cat "$scratch/cpack.log" >&2; exit 1; }
package="$(ls "$scratch"/vorod_*.deb)"
contents="$(dpkg-deb --contents "$package")"
for file in ./usr/games/vorod ./usr/lib/games/vorod/libvorod.so ./usr/share/doc/vorod/copyright \
            ./usr/share/doc/vorod/changelog.gz ./usr/share/man/man6/vorod.6.gz; do
    grep -q " $file\$" <<<"$contents" || { echo "package: no $file" >&2; exit 1; }
done
lintian --fail-on error --no-tag-display-limit "$package"
