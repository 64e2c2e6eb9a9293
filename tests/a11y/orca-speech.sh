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

# shellcheck source=desktop-needs.sh
. "$here/desktop-needs.sh"
needDesktop orca speech-dispatcher xdotool
locale -a 2>/dev/null | grep -qix 'fr_FR.utf-\?8' || skip "the locale fr_FR.UTF-8 is not generated"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime"
export HOME="$work/home"
export LANG=fr_FR.UTF-8 LANGUAGE=fr LC_ALL=fr_FR.UTF-8
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
dbus-run-session -- "$python" "$here/orca_speech.py" "$program" "$work/run"
