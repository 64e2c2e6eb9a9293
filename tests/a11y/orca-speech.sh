#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the screen reader Orca says while the program is used with keys (see
# orca_speech.py), on a private session bus with the accessibility bus on it, a
# virtual screen and a French locale.
# Usage: orca-speech.sh PROGRAM
# Exits 77 (skipped), with the reason, when Orca or what it needs is missing.
set -euo pipefail

program=${1:?usage: orca-speech.sh PROGRAM}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3

skip() {
  echo "SKIP: $1" >&2
  exit 77
}
for tool in dbus-run-session dbus-daemon dbus-send Xvfb orca speech-dispatcher xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
launcher=""
for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/x86_64-linux-gnu/at-spi2-core; do
  if [ -x "$dir/at-spi-bus-launcher" ]; then launcher="$dir/at-spi-bus-launcher"; fi
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher (at-spi2-core) is not installed"
[ -x "$python" ] && "$python" -c 'import pyatspi' 2>/dev/null ||
  skip "python3-pyatspi is not installed"
locale -a 2>/dev/null | grep -qix 'fr_FR.utf-\?8' || skip "the locale fr_FR.UTF-8 is not generated"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export AT_SPI_BUS_LAUNCHER="$launcher"
export XDG_RUNTIME_DIR="$work/runtime"
export HOME="$work/home"
export LANG=fr_FR.UTF-8 LANGUAGE=fr LC_ALL=fr_FR.UTF-8
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
dbus-run-session -- "$python" "$here/orca_speech.py" "$program" "$work/run"
