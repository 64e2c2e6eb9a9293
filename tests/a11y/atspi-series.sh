#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a level-2 series through the desktop's accessibility interface alone, as a
# screen reader drives the program: a private session bus with the accessibility bus
# on it, a virtual screen, the program in a fresh folder.
# Usage: atspi-series.sh PROGRAM [open|series] (see atspi_series.py)
# Exits 77 (skipped) when a tool it needs is not installed.
set -euo pipefail

program=${1:?usage: atspi-series.sh PROGRAM [open|series]}
mode=${2:-series}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3

skip() {
  echo "SKIP: $1" >&2
  exit 77
}
for tool in dbus-run-session dbus-daemon dbus-send Xvfb; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
launcher=""
for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/x86_64-linux-gnu/at-spi2-core; do
  if [ -x "$dir/at-spi-bus-launcher" ]; then launcher="$dir/at-spi-bus-launcher"; fi
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher (at-spi2-core) is not installed"
[ -x "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null ||
  skip "python3-pyatspi is not installed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export AT_SPI_BUS_LAUNCHER="$launcher"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- "$python" "$here/atspi_series.py" "$program" "$work/folder" "$mode"
