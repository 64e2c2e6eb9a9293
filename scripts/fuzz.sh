#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The libFuzzer targets (fuzz/<name>_fuzz.cpp), built with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer. Any crash, sanitizer report or broken property
# fails.
#   fuzz.sh --list            the targets' names, one a line
#   fuzz.sh TARGET SECONDS    runs one target that long (or FUZZ_RUNS inputs when
#                             set) from its committed seeds; prints its executions
#   fuzz.sh                   runs every target FUZZ_SECONDS (20 by default)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
targets() {
  sed -n 's/^set(COMPTELOT_FUZZ_TARGETS \(.*\))$/\1/p' "$here/fuzz/targets.cmake" | tr ' ' '\n'
}
if [ "${1:-}" = --list ]; then
  targets
  exit 0
fi
"$here/scripts/setup.sh" --tests
build="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOMPTELOT_FUZZ=ON -DCOMPTELOT_TESTS=OFF >/dev/null

run() {
  local name="$1" seconds="$2"
  if ! targets | grep -qx "$name"; then
    echo "fuzz.sh: no target $name (fuzz.sh --list)" >&2
    exit 2
  fi
  cmake --build "$build" --target "${name}_fuzz" >/dev/null
  # New inputs go to a corpus of the build; the committed seeds are only read.
  local corpus="$build/corpus/$name" seeds="$here/fuzz/corpus/$name" log
  mkdir -p "$corpus"
  [ -d "$seeds" ] || seeds=""
  local max_len=4096
  [ "$name" = calc ] && max_len=512
  local limit=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
  log="$(mktemp)"
  local started=$SECONDS
  mkdir -p "$build/artifacts"
  if ! "$build/fuzz/${name}_fuzz" "${limit[@]}" -max_len="$max_len" -timeout=10 \
    -artifact_prefix="$build/artifacts/$name-" \
    -rss_limit_mb=2048 -print_final_stats=1 "$corpus" $seeds > "$log" 2>&1; then
    tail -n 60 "$log" >&2
    rm -f "$log"
    echo "$name: FAILED" >&2
    return 1
  fi
  local runs
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  rm -f "$log"
  echo "$name: $runs executions in $((SECONDS - started)) s, clean"
}

if [ $# -eq 2 ]; then
  run "$1" "$2"
elif [ $# -eq 0 ]; then
  for name in $(targets); do
    run "$name" "${FUZZ_SECONDS:-20}"
  done
else
  echo "usage: $0 [--list | TARGET SECONDS]" >&2
  exit 2
fi
