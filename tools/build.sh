#!/bin/sh
# Installs what the build needs, then configures and builds into build/: the targets named as
# arguments (./tools/build.sh verkado), or everything, tests and benchmarks too.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
if [ "$#" -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
