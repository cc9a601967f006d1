#!/usr/bin/env bash
# Installs the Debian packages Skyrig builds and tests with. Idempotent: only the
# packages that are missing are installed, and the script says which.
#   scripts/install-deps.sh [--clang] [--web]
#     --clang: also clang, its libFuzzer runtime and libc++, for the clang presets, scripts/fuzz.sh
#              and scripts/compare-builds.sh
#     --web: also Emscripten and what scripts/build-web-deps.sh needs (apt-get source, tclsh),
#            zopfli (the page's files precompressed) and Chromium and npm for the browser test
#            (tests/web)
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config lld
  libsdl2-dev libgl-dev libegl-dev mesa-common-dev libgl1-mesa-dri
  libopenal-dev libopenal1 libvorbis-dev
  libbullet-dev libglm-dev nlohmann-json3-dev
  libsqlite3-dev libcurl4-openssl-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev
  libstb-dev libpugixml-dev libcpp-httplib-dev
  libssl-dev libpq-dev postgresql
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonttools xvfb xauth
  xdotool x11-apps netpbm
  xdg-utils python3
)
for option in "$@"; do
  case "$option" in
    --clang) PACKAGES+=(clang libclang-rt-14-dev libc++-dev libc++abi-dev) ;;
    --web)
      PACKAGES+=(emscripten nodejs dpkg-dev tcl zopfli chromium)
      # The browser test's npm (tests/web): Debian's, unless a node installed otherwise brought its own.
      command -v npm >/dev/null 2>&1 || PACKAGES+=(npm) ;;
    *) echo "install-deps: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: not root and no sudo; install these by hand: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
