#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the locks: PCS copies of share_writer, each in host-name and process
# namespaces of its own, append COUNT results each to one pupil's file in FOLDER
# (a local folder, or a mount of tests/share/share.sh: give MOUNTS as a second
# folder to alternate the PCs between two mounts), with LOAD busy loops running.
# Prints the results written, lost, split, refused, and the locks taken from
# their holder.
#   measure-locks.sh WRITER FOLDER[,FOLDER2] PCS COUNT [LOAD]
set -euo pipefail
export LC_ALL=C
writer="$1"
IFS=, read -r -a folders <<< "$2"
pcs="$3"
count="$4"
load="${5:-2}"
out="$(mktemp -d)"
rm -f "${folders[0]}/Tom.txt" "${folders[0]}"/Tom.txt.*
hogs=()
for _ in $(seq "$load"); do
  nice -n 19 sh -c 'while :; do :; done' &
  hogs+=($!)
done
start=$(date +%s.%N)
pids=()
for pc in $(seq "$pcs"); do
  folder="${folders[$(( (pc - 1) % ${#folders[@]} ))]}"
  unshare -u -p -f sh -c 'hostname "poste-$0" && exec "$@"' "$pc" \
    "$writer" append "$folder" Tom "$pc" "$count" > "$out/$pc" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
end=$(date +%s.%N)
kill "${hogs[@]}" 2>/dev/null || true
ok=0; refused=0; lost_locks=0
for pc in $(seq "$pcs"); do
  line="$(cat "$out/$pc")"
  ok=$((ok + $(sed -n 's/.* ok=\([0-9]*\).*/\1/p' <<< "$line")))
  refused=$((refused + $(sed -n 's/.*refused=\([0-9]*\).*/\1/p' <<< "$line")))
  lost_locks=$((lost_locks + $(sed -n 's/.*lost_locks=\(-\?[0-9]*\).*/\1/p' <<< "$line")))
  grep -o 'first_error=.*' <<< "$line" || true
done
file="${folders[0]}/Tom.txt"
found=$(grep -a -c 'Sommes inf' "$file" || true)
unique=$(grep -a -o 'Sommes inf.* [0-9]*' "$file" | sort -u | wc -l)
whole=$(grep -a -c -E $'^   [0-9] +[0-9]+ +05/03/2007 +Sommes inf\xe9rieures \xe0 [0-9]+\r$' "$file" || true)
printf 'pcs=%s appends=%s written_ok=%s refused=%s found=%s unique=%s lost=%s split=%s locks_taken_from_holder=%s seconds=%.0f\n' \
  "$pcs" "$((pcs * count))" "$ok" "$refused" "$found" "$unique" "$((ok - unique))" "$((found - whole))" \
  "$lost_locks" "$(awk "BEGIN{print $end - $start}")"
rm -rf "$out"
