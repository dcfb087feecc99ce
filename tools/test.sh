#!/bin/sh
# Installs, builds and runs every test. CI runs exactly this.
set -eu
cd "$(dirname "$0")/.."
./tools/build.sh
ctest --test-dir build --output-on-failure --timeout 600 -j "$(nproc)"
