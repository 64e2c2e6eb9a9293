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

# shellcheck source=desktop-needs.sh
. "$here/desktop-needs.sh"
needDesktop

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- "$python" "$here/atspi_series.py" "$program" "$work/folder" "$mode"
