#!/bin/sh
# Installs every Debian package the build, the game and the tests need.
# Safe to run again: apt-get skips what is already there.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config git
  libglm-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev
  libsdl2-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libgles2 libegl-mesa0 libgl1-mesa-dri libstb-dev
  sox libsox-fmt-all vorbis-tools
  libfreetype-dev libharfbuzz-dev libicu-dev libfontconfig-dev fonts-noto-core fonts-noto-cjk
  librsvg2-bin
  python3 clang-format
  clang libclang-rt-14-dev llvm
"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -q --no-install-recommends $missing
fi
