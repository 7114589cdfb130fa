#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays the installed game headless
# from another working folder: the library is found through the binary's
# rpath, the resources under the prefix's share/vorod.
#   installed_game_runs.sh CMAKE BUILD_DIR
set -euo pipefail
cmake_command="$1"
build="$2"

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
"$cmake_command" --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "installed game: $*" >&2
    exit 1
}

for file in games/vorod lib/games/vorod/libvorod.so share/vorod/Level/Level_1.json share/vorod/fonts/DejaVuSans.ttf \
            share/vorod/lang/vorod.pot share/applications/com.trovalink.vorod.desktop \
            share/metainfo/com.trovalink.vorod.metainfo.xml share/doc/vorod/copyright share/man/man6/vorod.6.gz; do
    [[ -f "$prefix/$file" ]] || fail "$file was not installed"
done
for size in 16 24 32 48 64 128 256 512; do
    [[ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/vorod.png" ]] || fail "no ${size}x${size} icon"
done

run_installed() {
    (cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u LD_LIBRARY_PATH "$prefix/games/vorod" --headless \
        --save "$prefix/save.json" "$@")
}

run_installed --level 1 --frames 30 --screenshot "$prefix/shot.png" || fail "the installed game did not run"
[[ "$(head -c 8 "$prefix/shot.png" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]] || fail "no PNG written"

# The failure line names the resource folder the game chose.
if errors="$(run_installed --level 100000 2>&1)"; then fail "a missing level was reported as success"; fi
[[ "$errors" == *"(resources: $prefix/share/vorod)"* ]] || fail "resources not taken from the prefix: $errors"

version="$("$prefix/games/vorod" --version)"
grep -q "<release version=\"${version#vorod }\"" "$prefix/share/metainfo/com.trovalink.vorod.metainfo.xml" ||
    fail "the metadata does not list release ${version#vorod }"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/com.trovalink.vorod.desktop" || fail "bad desktop entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/com.trovalink.vorod.metainfo.xml" >/dev/null ||
        fail "bad AppStream metadata"
fi
echo "installed game runs from $prefix"
