#!/bin/sh
# Installs, builds and plays. Until the windowed game lands this runs the headless simulator on
# the boot scene; extra arguments go to verkado-sim (try --help).
set -eu
cd "$(dirname "$0")/.."
./tools/build.sh
if [ "$#" -eq 0 ]; then
  set -- --scene Boot --seconds 10
fi
./build/verkado-sim "$@"
