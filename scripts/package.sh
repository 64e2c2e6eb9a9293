#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package: a stripped release build of the program and its tools
# with Debian's own flags (release-flags.sh), in its own folder (build-package/, or
# $PACKAGE_BUILD_DIR), packed by CPack into comptelot1_<version>_<arch>.deb. Its last
# line of output is the path of the .deb. A folder configured before is reused as it
# is: CI builds and tests its release build there first, tests and benchmarks
# included, and the package then takes its objects.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" --package
build="${PACKAGE_BUILD_DIR:-$here/build-package}"

# shellcheck source=release-flags.sh
. "$here/scripts/release-flags.sh"

extras=()
if [ ! -f "$build/CMakeCache.txt" ]; then
  extras=(-DCOMPTELOT_TESTS=OFF -DCOMPTELOT_BENCH=OFF)
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCOMPTELOT_SANITIZE=OFF -DCOMPTELOT_FUZZ=OFF "${extras[@]}" >/dev/null
cmake --build "$build"
rm -f "$build"/comptelot1_*.deb
(cd "$build" && cpack -G DEB >&2)
deb="$(ls "$build"/comptelot1_*.deb)"
echo "$deb"
