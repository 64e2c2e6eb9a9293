#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what is missing, builds the program and its tools only (not the tests nor
# the benchmarks) and starts it. Without argument it starts as the menu entry does,
# through the launcher comptelot1: in the folder its settings name, by default
# Comptelot1 in the documents folder (else ~/Comptelot1). "run.sh FOLDER" starts it in
# FOLDER instead.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
build="${BUILD_DIR:-$here/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCOMPTELOT_TESTS=OFF -DCOMPTELOT_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target comptelot comptelot-motdepasse comptelot-voix comptelot1
if [ $# -eq 0 ]; then
  exec "$build/src/comptelot1"
fi
mkdir -p "$1"
cd "$1"
exec "$build/src/comptelot"
