# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced, not run: exports Debian's compile and link flags for a release build, with
# all hardening on, as Debian builds its own packages (CMAKE_BUILD_TYPE=None: these
# flags alone). The package is stripped, so no debug information is compiled. Read by
# cmake when it first configures a build folder: the package's, or CI's release
# build that the package is then made from.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS | sed -E 's/(^| )-g( |$)/ /') $CPPFLAGS"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
