#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package: a stripped Release build of the program and its tools in
# its own folder (build-package/, or $PACKAGE_BUILD_DIR), with Debian's hardening
# flags, packed by CPack into comptelot1_<version>_<arch>.deb. Its last line of output
# is the path of the .deb.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" --package
build="${PACKAGE_BUILD_DIR:-$here/build-package}"

export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DCOMPTELOT_TESTS=OFF -DCOMPTELOT_BENCH=OFF \
  -DCOMPTELOT_SANITIZE=OFF -DCOMPTELOT_FUZZ=OFF >/dev/null
cmake --build "$build"
rm -f "$build"/comptelot1_*.deb
(cd "$build" && cpack -G DEB >&2)
deb="$(ls "$build"/comptelot1_*.deb)"
echo "$deb"
