#!/usr/bin/env bash
# Installs what Vorod needs to build, test and run on Debian 12, and nothing
# when everything is already there.
#   scripts/setup.sh           the native build
#   scripts/setup.sh --arm64   also the arm64 cross build and qemu to run it
#                              (scripts/arm64.sh)
set -euo pipefail

arm64=0
if [[ "${1:-}" == "--arm64" ]]; then
  arm64=1
fi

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
# The cross compilers, the game's libraries for arm64 side by side with the
# native ones (multiarch), an arm64 Java VM for the JNI test, qemu with its
# binfmt entry so that arm64 programs (and the children they start) run here,
# and dpkg-dev to unpack Box2D's Debian source (scripts/arm64.sh builds it).
# SDL2_mixer's fluidsynth needs a JACK: jackd2's, as on the native side.
arm64_packages=(
  crossbuild-essential-arm64 qemu-user-static binfmt-support dpkg-dev
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libjack-jackd2-dev:arm64 libbox2d-dev:arm64 libtinyxml2-dev:arm64 libzip-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 openjdk-17-jre-headless:arm64
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "setup: not a Debian system; install these (or your system's equivalents) yourself:" >&2
  echo "  ${packages[*]}" >&2
  ((arm64)) && echo "  and for arm64: ${arm64_packages[*]}" >&2
  exit 0
fi

as_root=()
if [[ "$(id -u)" -ne 0 ]]; then
  as_root=(sudo)
fi
need_root() {
  if ((${#as_root[@]})) && ! command -v sudo >/dev/null 2>&1; then
    echo "setup: need root (or sudo) to $*" >&2
    exit 1
  fi
}

wanted=("${packages[@]}")
sources_changed=0
if ((arm64)); then
  wanted+=("${arm64_packages[@]}")
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    need_root "add the arm64 architecture"
    "${as_root[@]}" dpkg --add-architecture arm64
    sources_changed=1
  fi
  # Box2D's Debian source package needs deb-src entries beside the deb ones.
  if ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    need_root "add Debian's source entries"
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    elif [[ -f /etc/apt/sources.list ]]; then
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
        "${as_root[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    fi
    sources_changed=1
  fi
fi

# Installed for the architecture asked ("name:arm64"), else for this machine's
# (or for all): with multiarch a name alone may stand for several packages.
native="$(dpkg --print-architecture)"
installed() {
  local name="${1%%:*}" arch="$native"
  [[ "$1" == *:* ]] && arch="${1#*:}"
  dpkg-query -W -f='${Architecture} ${Status}\n' "$name" 2>/dev/null | grep -qE "^($arch|all) install ok installed$"
}
missing=()
for package in "${wanted[@]}"; do
  installed "$package" || missing+=("$package")
done
if ((${#missing[@]} || sources_changed)); then
  need_root "install: ${missing[*]}"
  "${as_root[@]}" apt-get update
fi
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# arm64 programs run through qemu once the kernel's binfmt_misc knows it.
if ((arm64)) && [[ ! -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]]; then
  need_root "register qemu for arm64 programs"
  if [[ ! -e /proc/sys/fs/binfmt_misc/register ]]; then
    "${as_root[@]}" mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc || true
  fi
  "${as_root[@]}" update-binfmts --enable qemu-aarch64 || true
  if [[ ! -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]]; then
    echo "setup: could not register qemu-aarch64 with binfmt_misc; arm64 programs will not run here" >&2
    exit 1
  fi
fi
