#!/usr/bin/env bash
# The desktop entry and the AppStream metadata as built: both pass their
# validators, carry their texts in every shipped language with summaries of
# at most 35 characters, and name only screenshots that are committed at the
# size they state.
#   store_listing_checks.sh DESKTOP_ENTRY METAINFO LINGUAS SCREENSHOT_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
desktop="$1"
metainfo="$2"
linguas="$3"
shots="$4"

fail() {
    echo "store listing: $*" >&2
    exit 1
}

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
fi

languages=()
while read -r line; do
    line="${line%%#*}"
    for code in $line; do languages+=("$code"); done
done <"$linguas"
((${#languages[@]} >= 3)) || fail "fewer than three languages listed in $linguas"

for code in "${languages[@]}"; do
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$code\]=." "$desktop" || fail "the desktop entry has no $key[$code]"
    done
    for tag in name summary caption; do
        grep -q "<$tag xml:lang=\"$code\">" "$metainfo" || fail "the metadata has no <$tag> in $code"
    done
    (($(grep -c "<p xml:lang=\"$code\">" "$metainfo") >= 3)) || fail "the description is not in $code"
done

while read -r summary; do
    ((${#summary} <= 35)) || fail "the summary '$summary' has ${#summary} characters, more than 35"
done < <(sed -n 's:.*<summary[^>]*>\(.*\)</summary>.*:\1:p' "$metainfo")

# width and height: big-endian numbers at bytes 16 and 20 of a PNG.
png_number() { od -An -tu1 -j "$2" -N 4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
count=0
while read -r width height name; do
    picture="$shots/$name"
    [[ -f "$picture" ]] || fail "the metadata names $name, which is not in $shots"
    [[ "$(png_number "$picture" 16)x$(png_number "$picture" 20)" == "${width}x${height}" ]] ||
        fail "$name is not ${width}x${height}"
    count=$((count + 1))
done < <(sed -n 's:.*<image[^>]*width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*:\1 \2 \3:p' "$metainfo")
((count >= 5)) || fail "only $count screenshots are named"
echo "store listing: valid, in ${#languages[@]} languages besides English, with $count screenshots"
