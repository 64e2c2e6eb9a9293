#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the calculator's libFuzzer target with clang and runs it for a bounded time
# (FUZZ_SECONDS, 60 by default). Any crash, sanitizer report or broken display fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" --tests
build="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOMPTELOT_FUZZ=ON -DCOMPTELOT_TESTS=OFF >/dev/null
cmake --build "$build" --target calc_fuzz
corpus="$build/corpus/calc"
mkdir -p "$corpus"
"$build/fuzz/calc_fuzz" -max_total_time="$seconds" -max_len=512 -print_final_stats=1 "$corpus"
