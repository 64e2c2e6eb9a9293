#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the program's recordings under assets/sounds from French speech synthesis
# (espeak-ng) and sox. The WAV files are committed, so a build never runs this; run it
# again only to change a recording, then commit the files it writes.
#
# Every file is RIFF WAVE PCM, 22050 Hz, 16 bits, mono or stereo, exactly as long as
# its window expects (to the sample frame). The speech or chime starts after a lead-in
# of a few milliseconds (a click is heard at once: nothing is waited for before the
# sound) and ends at least TAIL seconds before the end of the file: the rest, padded
# at the end up to the file's length, is digital silence, so that a sound server that
# drops the last moments of a sound only ever drops silence. Speech too long for its slot is sped up with sox's tempo effect
# (pitch kept); nothing is ever cut.
#
# Prints, for each file, the length of its sound against the length of the file.
set -euo pipefail

cd "$(dirname "$0")/.."
out=assets/sounds
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

VOICE=${VOICE:-fr+f3}  # French, a lighter variant voice
PITCH=${PITCH:-58}
RATE=22050
LEAD=${LEAD:-0.002}    # silence before the sound
TAIL=0.32              # silence after it (at least 0.3 s)

for tool in espeak-ng sox soxi awk; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (run scripts/setup.sh)" >&2; exit 1; }
done

# frames <seconds>: exact sample frames of a length given to the hundredth.
frames() { awk -v s="$1" -v r="$RATE" 'BEGIN { printf "%d", s * r + 0.5 }'; }

# finish <sound.wav> <file> <length> <channels> [lead]: fits the sound into its slot.
finish() {
  local sound=$1 file=$2 length=$3 channels=$4
  local total lead tail budget have fitted="$work/fitted.wav"
  total=$(frames "$length")
  lead=$(frames "${5:-$LEAD}")
  tail=$(frames "$TAIL")
  budget=$((total - lead - tail))
  have=$(soxi -s "$sound")
  if [ "$have" -gt "$budget" ]; then
    local factor
    factor=$(awk -v h="$have" -v b="$budget" 'BEGIN { printf "%.4f", h / (b - 20) }')
    sox -D "$sound" "$fitted" tempo -s "$factor"
    # The tempo effect rounds; trim the few frames of its own fade-out if needed.
    if [ "$(soxi -s "$fitted")" -gt "$budget" ]; then
      sox -D "$fitted" "$work/cut.wav" trim 0 "${budget}s"
      mv "$work/cut.wav" "$fitted"
    fi
    echo "  $file: sped up x$factor" >&2
  else
    cp "$sound" "$fitted"
  fi
  local remix="1"
  [ "$channels" = 2 ] && remix="1 1"
  local after=$((total - lead - $(soxi -s "$fitted")))
  sox -D "$fitted" -r "$RATE" -b 16 -e signed-integer -c "$channels" "$out/$file" \
    remix $remix pad "${lead}s" "${after}s"
  printf '%-28s sound %5.2f s  file %5.2f s  (%d frames, %d ch)\n' "$file" \
    "$(awk -v a="$(soxi -s "$fitted")" -v r="$RATE" 'BEGIN { print a / r }')" \
    "$length" "$(soxi -s "$out/$file")" "$(soxi -c "$out/$file")"
}

# speak <file> <length> <channels> <words per minute> <text>
speak() {
  local file=$1 length=$2 channels=$3 speed=$4 text=$5
  espeak-ng -v "$VOICE" -p "$PITCH" -s "$speed" -w "$work/raw.wav" "$text"
  # Strip espeak's own leading and trailing silence; the quietest consonant stays.
  sox -D "$work/raw.wav" "$work/speech.wav" \
    silence 1 0.005 0.05% reverse silence 1 0.005 0.05% reverse
  finish "$work/speech.wav" "$file" "$length" "$channels"
}

# chime <file> <length> <channels> <semitones from A440:seconds>...: bell-like notes
# one after another, each a sine with a softer octave above it, dying away.
chime() {
  local file=$1 length=$2 channels=$3
  shift 3
  local parts=() i=0
  for note in "$@"; do
    local tone=${note%%:*} dur=${note##*:} decay
    decay=$(awk -v d="$dur" 'BEGIN { print d * 0.85 }')
    sox -D -n -r "$RATE" -c 1 -b 16 "$work/f$i.wav" synth "$dur" sine "%$tone" \
      fade l 0.004 "$dur" "$decay" vol 0.5
    sox -D -n -r "$RATE" -c 1 -b 16 "$work/o$i.wav" synth "$dur" sine "%$((tone + 12))" \
      fade l 0.004 "$dur" "$decay" vol 0.15
    sox -D -m "$work/f$i.wav" "$work/o$i.wav" "$work/n$i.wav"
    parts+=("$work/n$i.wav")
    i=$((i + 1))
  done
  sox -D "${parts[@]}" "$work/chime.wav"
  finish "$work/chime.wav" "$file" "$length" "$channels"
}

# The right answer: a short bright rising chime (E6, G6, C7).
chime juste.wav 0.63 2 19:0.07 22:0.07 27:0.16
# The end screen: a gentle falling chime (G5, E5, C5).
chime fin.wav 0.92 2 10:0.15 7:0.15 3:0.28

# First wrong answer, every level.
speak faux-aide.wav 2.31 1 150 "Ce n'est pas ça, appuie sur Aide."
# Second wrong answer: levels 1, 2 and 5 show the answer in blue squares.
speak encore-cases-bleues.wav 3.94 1 150 "Tu t'es encore trompé, regarde la bonne réponse dans les cases bleues."
# Second wrong answer: levels 3, 4, 6 and 7 write the answer.
speak encore-bonne-reponse.wav 3.03 1 155 "Tu t'es encore trompé, regarde la bonne réponse."

# Start of a series.
speak consigne-niveau2.wav 3.51 1 140 "Regarde le nombre, et colorie autant de cases."
speak consigne-niveau3.wav 3.20 1 140 "Compte les cases jaunes, et écris leur nombre."
speak consigne-niveau4.wav 4.25 1 150 "Compte les cases coloriées en haut, puis en bas, et écris l'addition."
speak consigne-niveau5.wav 3.38 1 140 "Colorie les cases du haut et du bas pour faire l'addition."
speak consigne-niveaux6-7.wav 4.52 1 140 "Calcule la somme des deux nombres, et écris le résultat."

# Help of levels 1 and 2 (too many squares / not enough).
speak aide-trop-de-cases.wav 5.13 1 140 "Tu as colorié trop de cases ! Clique sur une case jaune pour l'effacer."
speak aide-pas-assez.wav 2.67 1 140 "Tu n'as pas colorié assez de cases !"
# Help of level 3 (the typed number is too big / too small).
speak aide-plus-petit.wav 2.76 1 140 "Le nombre de cases est plus petit !"
speak aide-plus-grand.wav 2.68 1 140 "Le nombre de cases est plus grand !"
# Help of levels 4 to 7.
speak aide-lis.wav 2.52 1 140 "Lis bien l'aide, et essaie encore !"

# Level 1: the number of squares to colour.
lengths=(2.51 2.38 2.38 2.83 2.57 2.45 2.41 2.38 2.52 2.52 2.49 2.80 2.52 2.68 2.64 2.51 2.72 2.64 2.75 2.51)
for n in $(seq 1 20); do
  if [ "$n" = 1 ]; then words="Colorie une case."; else words="Colorie $n cases."; fi
  speak "$(printf 'cases%02d.wav' "$n")" "${lengths[$((n - 1))]}" 1 120 "$words"
done

# The congratulation screen.
speak bravo.wav 1.59 1 160 "Bravo, très bien !"

# The resource file that builds them into the program.
{
  echo '<!DOCTYPE RCC>'
  echo '<RCC version="1.0">'
  echo '<qresource prefix="/">'
  for f in "$out"/*.wav; do echo "    <file>sounds/$(basename "$f")</file>"; done
  echo '</qresource>'
  echo '</RCC>'
} > assets/sounds.qrc
