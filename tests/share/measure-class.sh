#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures a whole class saving at one moment: PCS copies of share_writer add a
# class and a pupil each, and PCS more finish a series each of a pupil of its own,
# all starting at the same millisecond, each in host-name and process namespaces of
# its own, in FOLDER (a local folder, or the mounts of tests/share/share.sh: give
# the second mount as FOLDER2 to alternate the PCs between them). Prints the saves
# done and refused, the names and results found and lost, the locks left behind and
# the longest save.
#   measure-class.sh WRITER FOLDER[,FOLDER2] PCS
set -euo pipefail
export LC_ALL=C
writer="$1"
IFS=, read -r -a folders <<< "$2"
pcs="$3"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
first="${folders[0]}"
rm -rf "${first:?}"/* 2>/dev/null || true
start_at=$(( $(date +%s%3N) + 1500 + 150 * pcs ))
pids=()
for pc in $(seq "$pcs"); do
  a="${folders[$(( (pc - 1) % ${#folders[@]} ))]}"
  b="${folders[$(( pc % ${#folders[@]} ))]}"
  SHARE_WRITER_START_AT=$start_at unshare -u -p -f sh -c 'hostname "poste-$0" && exec "$@"' "$pc" \
    "$writer" names "$a" "$pc" 1 > "$out/names-$pc" &
  pids+=($!)
  SHARE_WRITER_START_AT=$start_at unshare -u -p -f sh -c 'hostname "poste-$0" && exec "$@"' "$((pcs + pc))" \
    "$writer" append "$b" "Élève $pc" "$pc" 1 > "$out/series-$pc" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
end=$(date +%s%3N)
sum() { sed -n "s/.* $1=\([0-9]*\).*/\1/p" "$out"/* | awk '{s += $1} END {print s + 0}'; }
longest=$(sed -n 's/.* longest_ms=\([0-9]*\).*/\1/p' "$out"/* | sort -n | tail -n 1)
errors=$(grep -ho 'first_error=.*' "$out"/* | sort | uniq -c | tr '\n' ';' || true)
classes=$(grep -a -c '^Classe ' "$first/CLASSES.txt" 2>/dev/null || true)
pupils=$(grep -a -c '^.l.ve ' "$first/ELEVESCP.txt" 2>/dev/null || true)
results=$(cat "$first"/*ve\ [0-9]*.txt 2>/dev/null | grep -a -c 'Sommes inf' || true)
locks=$(find "$first" -maxdepth 1 \( -name '*.lock' -o -name '*.rmlock' \) | wc -l)
printf 'pcs=%s saves=%s ok=%s refused=%s waited=%s classes=%s/%s pupils=%s/%s results=%s/%s lost=%s locks_left=%s longest_ms=%s seconds_from_start=%s %s\n' \
  "$pcs" "$((3 * pcs))" "$(sum ok)" "$(sum refused)" "$(sum waited)" \
  "${classes:-0}" "$pcs" "${pupils:-0}" "$pcs" "$results" "$pcs" \
  "$(( $(sum ok) - ${classes:-0} - ${pupils:-0} - results ))" "$locks" "${longest:-0}" \
  "$(awk "BEGIN{printf \"%.1f\", ($end - $start_at) / 1000}")" "$errors"
