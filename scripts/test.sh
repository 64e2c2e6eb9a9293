#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up (the test extras included), builds and runs the whole test suite.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/build.sh" "$@"
build="${BUILD_DIR:-$here/build}"
# Services that some tests use (a print queue, a sound server) are started by the
# tests' own fixtures when the machine has them.
cd "$build"
ctest --output-on-failure -j "$(nproc)"
