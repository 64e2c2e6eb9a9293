#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the program's icon pictures from assets/icon/fr.comptelot.comptelot1.svg: one
# PNG per size of the hicolor theme (installed with the program) and the resource
# file that builds them into the program for its window icon. The PNGs are committed,
# so a build needs no SVG renderer; run this again only after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "missing: rsvg-convert (apt install librsvg2-bin)" >&2; exit 1; }
name=fr.comptelot.comptelot1
out=assets/icon
sizes=(16 22 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  mkdir -p "$out/$size"
  rsvg-convert -w "$size" -h "$size" "$out/$name.svg" -o "$out/$size/$name.png"
done
{
  echo '<!DOCTYPE RCC>'
  echo '<RCC version="1.0">'
  echo '<qresource prefix="/">'
  # The window icon: a 256 pixel picture would only make every window heavier.
  for size in "${sizes[@]}"; do
    [ "$size" -le 128 ] && echo "    <file>icon/$size/$name.png</file>"
  done
  echo '</qresource>'
  echo '</RCC>'
} > assets/icon.qrc
