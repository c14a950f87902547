#!/usr/bin/env bash
# The fuzz targets of the readers of outside input (tests/fuzz), built with
# clang, libFuzzer and the address and undefined-behaviour sanitizers.
#
#   scripts/fuzz.sh                 build, then run each seed corpus once (seconds; CI does this)
#   scripts/fuzz.sh --long [RUNS] [SECONDS] [TARGET...]
#                                   run each target (or those named) for RUNS executions
#                                   (default 1000000) or SECONDS (default 600), whichever
#                                   ends first, and print executions per second and findings
#
# Long runs mutate a copy of the seeds under build/fuzz/work, so the corpus in
# the tree stays as it is; a crashing input is written to
# build/fuzz/findings/<target>/ and the run of that target stops. A finding,
# once mended, goes into tests/fuzz/corpus/<target>/ as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=once
runs=1000000
seconds=600
targets=()
if [ "${1:-}" = "--long" ]; then
  mode=long
  shift
  if [ $# -gt 0 ]; then runs=$1; shift; fi
  if [ $# -gt 0 ]; then seconds=$1; shift; fi
  targets=("$@")
fi

# SHUNTER_FUZZ_CMAKE_ARGS: more configure options, words without spaces (the
# test script's batched compile).
read -r -a configure_extra <<< "${SHUNTER_FUZZ_CMAKE_ARGS:-}"
cmake --preset fuzz "${configure_extra[@]}" > /dev/null
cmake --build --preset fuzz -j "${SHUNTER_JOBS:-4}"

if [ ${#targets[@]} -eq 0 ]; then
  for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

status=0
for name in "${targets[@]}"; do
  binary=build/fuzz/tests/fuzz/shunter_${name}_fuzz
  seeds=tests/fuzz/corpus/$name
  if [ ! -x "$binary" ] || [ ! -d "$seeds" ]; then
    echo "fuzz: no target or corpus named '$name'" >&2
    exit 2
  fi
  if [ "$mode" = once ]; then
    if "$binary" -runs=0 "$seeds" > "build/fuzz/$name.log" 2>&1; then
      echo "fuzz: $name: $(ls "$seeds" | wc -l) seeds held"
    else
      echo "fuzz: $name: FAILED on a seed (build/fuzz/$name.log)" >&2
      tail -30 "build/fuzz/$name.log" >&2
      status=1
    fi
    continue
  fi
  work=build/fuzz/work/$name
  findings=build/fuzz/findings/$name
  mkdir -p "$work" "$findings"
  cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  log=build/fuzz/$name.long.log
  set +e
  "$binary" -runs="$runs" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$seeds" > "$log" 2>&1
  code=$?
  set -e
  executed=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  found=$(find "$findings" -type f | wc -l)
  echo "fuzz: $name: $executed executions, $rate per second, $found findings (exit $code; $log)"
  if [ "$code" -ne 0 ] || [ "$found" -ne 0 ]; then status=1; fi
done
exit $status
