#!/usr/bin/env bash
# levelcheck must fail, one line per problem, on a resource folder whose level
# names an unknown bubble, a cell outside the grid and an empty chance list.
set -euo pipefail
levelcheck="$1"
resources="$2"
broken="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$resources/config_CSV" "$work/"
mkdir -p "$work/UI" "$work/Level"
cp "$resources/UI/ui_cfg.json" "$work/UI/"
cp "$broken" "$work/Level/Level_1.json"
set +e
output="$("$levelcheck" "$work/Level" 2>&1)"
status=$?
set -e
echo "$output"
if [[ $status -ne 1 ]]; then
  echo "expected exit status 1, got $status" >&2
  exit 1
fi
for expected in no_such_bubble ObjChance; do
  grep -q "$expected" <<<"$output" || { echo "no line mentions $expected" >&2; exit 1; }
done
