#!/bin/sh
# Installs, builds the game alone (not the tests or benchmarks) and plays it in a window. Extra
# arguments go to verkado (try --help); without any it plays the game from its boot screen, on the
# player's own saved progress.
set -eu
cd "$(dirname "$0")/.."
./tools/build.sh verkado
exec ./build/verkado "$@"
