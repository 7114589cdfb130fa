#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang in build-fuzz/ and runs each
# for a while, starting from seeds out of Resources/ and the test fixtures.
#   ./scripts/fuzz.sh [SECONDS] [TARGET...]   SECONDS per target (default 20)
# Environment: FUZZ_JOBS=N runs up to N targets at once (default 1);
# CMAKE_BUILD_PARALLEL_LEVEL=N builds with N jobs (default: one per core).
# The corpus each target grows is kept in build-fuzz/corpus/<target>; a crash
# leaves its input in build-fuzz/artifacts/<target>/ and makes the script fail.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/jobs.sh"
build_jobs="$(vorod_jobs)"
seconds="${1:-20}"
shift || true
jobs="${FUZZ_JOBS:-1}"
build="$root/build-fuzz"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found (scripts/setup.sh installs it)" >&2
  exit 1
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVOROD_FUZZ=ON \
  -DVOROD_TESTS=OFF -DVOROD_BENCH=OFF -DVOROD_TOOLS=OFF >/dev/null
cmake --build "$build" -j"$build_jobs" >/dev/null

# Seeds of each target, as globs under the source tree.
declare -A seeds=(
  [LevelFileFuzzer]="Resources/Level/*.json tests/tools/*.json"
  [LevelBoardFuzzer]="Resources/Level/*.json"
  [BubbleTableFuzzer]="Resources/config_CSV/Vorod.csv"
  [UpperObjectTableFuzzer]="Resources/config_CSV/VorodUp.csv"
  [LowerObjectTableFuzzer]="Resources/config_CSV/VorodDown.csv"
  [LevelMapTableFuzzer]="Resources/config_CSV/Point.csv"
  [UiConfigFuzzer]="Resources/UI/ui_cfg.json"
  [SoundCatalogueFuzzer]="Resources/voice/voice.json"
  [LayoutFuzzer]="Resources/UI/*.ExportJson"
  [ArmatureFuzzer]="Resources/tx_effect/*/*.ExportJson"
  [ShapeFileFuzzer]="Resources/cylinder/*.plist"
  [SettingsStoreFuzzer]="fuzz/seeds/SettingsStoreFuzzer/*"
  [InputScriptFuzzer]="tests/desktop/scripts/*.json"
  [HostSettingsFuzzer]="Resources/host/*.json"
  [ZipArchiveFuzzer]="fuzz/seeds/ZipArchiveFuzzer/*"
  [TextCatalogFuzzer]="Resources/lang/*.po"
  [ScreenLayoutFuzzer]="Resources/UI/*.ExportJson Resources/UI/LevelSelectUi_1.json Resources/UI/guidUi_1.json"
  [UiConfigPlayFuzzer]="Resources/UI/ui_cfg.json"
  [StoreValuesFuzzer]="fuzz/seeds/StoreValuesFuzzer/*"
)
# CSV, plist and zip inputs are not JSON; the others get the JSON tokens.
declare -A dictionaries=(
  [BubbleTableFuzzer]="" [UpperObjectTableFuzzer]="" [LowerObjectTableFuzzer]="" [LevelMapTableFuzzer]=""
  [ShapeFileFuzzer]="" [ZipArchiveFuzzer]="" [TextCatalogFuzzer]="" [StoreValuesFuzzer]=""
)

targets=("$@")
if ((${#targets[@]} == 0)); then
  mapfile -t targets < <(printf '%s\n' "${!seeds[@]}" | sort)
fi

run_target() {
  local target="$1"
  local binary="$build/fuzz/$target"
  [[ -x "$binary" ]] || { echo "fuzz: no target $target" >&2; return 1; }
  local corpus="$build/corpus/$target" seedDir="$build/seeds/$target" artifacts="$build/artifacts/$target/"
  mkdir -p "$corpus" "$seedDir" "$artifacts"
  (cd "$root" && for file in ${seeds[$target]}; do [[ -f "$file" ]] && cp "$file" "$seedDir/"; done)
  local dict=()
  if [[ ! -v "dictionaries[$target]" ]]; then dict=(-dict="$root/fuzz/json.dict"); fi
  # Each target's private resource folder goes here, so a crash leaves it in the build folder.
  mkdir -p "$build/tmp"
  if TMPDIR="$build/tmp" "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "${dict[@]}" "$corpus" "$seedDir" >"$build/$target.log" 2>&1; then
    echo "fuzz: $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$') runs, no fault"
  else
    echo "fuzz: $target FAILED; see $build/$target.log and $artifacts" >&2
    tail -n 30 "$build/$target.log" >&2
    return 1
  fi
}

failed=0
running=0
for target in "${targets[@]}"; do
  run_target "$target" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
