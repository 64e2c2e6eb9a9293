#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/build.sh" "$@"
build="${BUILD_DIR:-$here/build}"
# Services that some tests use (a print queue, a sound server) are started by the
# tests' own fixtures when the machine has them.
cd "$build"
ctest --output-on-failure -j "$(nproc)"
