#!/usr/bin/env bash
# Installs what Vorod needs to build, test and run on Debian 12, and nothing
# when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev rapidjson-dev libtinyxml2-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  default-jdk-headless libcairo2-dev
  xvfb xauth xdotool
  desktop-file-utils appstream gettext
  clang libclang-rt-14-dev
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: not a Debian system; install these (or your system's equivalents) yourself:" >&2
  echo "  ${packages[*]}" >&2
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "setup: installing ${missing[*]}"
as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: need root (or sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
