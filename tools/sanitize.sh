#!/bin/sh
# Installs, builds and runs every test under AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer, and runs each fuzz target of fuzz/ for its fixed number of executions.
# Its own build folder, build-sanitize/: clang at -O1 with line tables (enough for file:line in the
# reports) and asserts on; no benchmarks. CI runs it after tools/test.sh. The sanitizers' options
# come with the build (tests/sanitizers/), so `ctest --test-dir build-sanitize -R NAME` reruns one
# test as this does.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build-sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DVERKADO_FUZZ=ON -DVERKADO_BENCHMARKS=OFF
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure --timeout 900 -j "$(nproc)"
