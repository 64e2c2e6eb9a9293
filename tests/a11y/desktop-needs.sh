# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the accessibility tests' scripts: skip() and needDesktop TOOL..., which
# skips (exit 77, with the reason) unless the private desktop can be started here:
# the session bus and the virtual screen, the given tools, the accessibility bus's
# launcher (exported as AT_SPI_BUS_LAUNCHER) and python3-pyatspi ($python).

skip() {
  echo "SKIP: $1" >&2
  exit 77
}

needDesktop() {
  local tool dir launcher=""
  for tool in dbus-run-session dbus-daemon dbus-send Xvfb "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/x86_64-linux-gnu/at-spi2-core; do
    if [ -x "$dir/at-spi-bus-launcher" ]; then launcher="$dir/at-spi-bus-launcher"; fi
  done
  [ -n "$launcher" ] || skip "at-spi-bus-launcher (at-spi2-core) is not installed"
  [ -x "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null ||
    skip "python3-pyatspi is not installed"
  export AT_SPI_BUS_LAUNCHER="$launcher"
}
