#!/bin/sh
# Installs, builds and plays the game in a window. Extra arguments go to verkado (try --help);
# without any it plays the first level.
set -eu
cd "$(dirname "$0")/.."
./tools/build.sh
if [ "$#" -eq 0 ]; then
  set -- --scene Level1
fi
exec ./build/verkado "$@"
