#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
# the optimised build, the address and undefined-behaviour sanitizer build, the
# thread sanitizer build for the tests that use threads (it builds only their
# programs), the fuzz targets (clang) with each seed corpus run once, and the
# browser build, played as a phone in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/web.sh --fetch-only

jobs=$(nproc)
# The browser build spends most of its time on its dependencies' feature
# probes, one compiler run after another: it runs beside the native builds, in
# a session of its own (stopped with this script), so that on a machine of two
# cores those probes cost no time of their own. Its output goes to a log, shown
# if it fails; its tests run at the end.
mkdir -p build
web_log=build/web-build.log
setsid -w scripts/web.sh --build-only < /dev/null > "$web_log" 2>&1 &
web_pid=$!
trap 'kill -- -"$web_pid" 2> /dev/null || true' EXIT
# A test run needs only line tables of debug information (a sanitizer's report
# still names each file and line); full debug information costs a fifth more
# compile time and much of every link.
line_tables=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_C_FLAGS_DEBUG="-g1")
# Each target's sources compiled a batch to a translation unit: the headers
# (GoogleTest, the engine) are parsed once a batch, two fifths less compiling.
# Files that cannot share a batch are listed in cmake/shunter_unity.cmake.
batched=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
for preset in release dev; do
  echo "== build: $preset"
  cmake --preset "$preset" "${line_tables[@]}" "${batched[@]}" > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
# The thread sanitizer runs only the tests that start threads: build just those.
echo "== build: tsan"
cmake --preset tsan "${line_tables[@]}" "${batched[@]}" > /dev/null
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
SHUNTER_JOBS=$jobs SHUNTER_FUZZ_CMAKE_ARGS="${batched[*]}" scripts/fuzz.sh

echo "== build and tests: the browser game"
if ! wait "$web_pid"; then
  cat "$web_log"
  echo "web: the browser build failed (above)" >&2
  exit 1
fi
trap - EXIT
grep '^web:' "$web_log" || true
scripts/web.sh --test
