#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up what is missing (with the test extras), then configures and builds
# everything, tests and benchmarks included, into build/ (or $BUILD_DIR). Further
# arguments go to cmake.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" --tests
build="${BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja -DCOMPTELOT_TESTS=ON -DCOMPTELOT_BENCH=ON "$@" >/dev/null
cmake --build "$build"
