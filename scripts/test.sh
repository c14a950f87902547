#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
# the optimised build, the address and undefined-behaviour sanitizer build, the
# thread sanitizer build for the tests that use threads (it builds only their
# programs), the fuzz targets (clang) with each seed corpus run once, and the
# browser build, played as a phone in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=$(nproc)
# A test run needs only line tables of debug information (a sanitizer's report
# still names each file and line); full debug information costs a fifth more
# compile time and much of every link.
line_tables=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_C_FLAGS_DEBUG="-g1")
for preset in release dev; do
  echo "== build: $preset"
  cmake --preset "$preset" "${line_tables[@]}" > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
# The thread sanitizer runs only the tests that start threads: build just those.
echo "== build: tsan"
cmake --preset tsan "${line_tables[@]}" > /dev/null
cmake --build --preset tsan -j "$jobs" --target shunter_thread_tests

echo "== tests: release"
ctest --test-dir build/release --output-on-failure -j "$jobs"
echo "== tests: address and undefined-behaviour sanitizers"
ctest --test-dir build/dev --output-on-failure -j "$jobs" -LE slow
echo "== tests: thread sanitizer"
ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L threads
echo "== soak: random play across the scenes, half an hour of virtual time (optimised) and two minutes (sanitizers)"
build/release/src/app/shunter --headless --soak 1800 --seed 1 --today 2026-12-25
build/dev/src/app/shunter --headless --soak 120 --seed 2 --today 2026-12-25
echo "== fuzz targets: each seed corpus once"
SHUNTER_JOBS=$jobs scripts/fuzz.sh

echo "== build and tests: the browser game"
scripts/web.sh --test
