#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the program need.
# Idempotent: when everything is already there it only checks and returns at once;
# apt-get update runs only when something has to be installed.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
  # runtime: the platform plugins (libqt6gui6 only recommends them), printing, fonts
  qt6-qpa-plugins libqt6printsupport6 libqt6multimedia6
  fonts-liberation2 qt6-translations-l10n
  # tests and tools: virtual screen, screenshots, sound server, print queue, PDF reading
  xvfb xauth imagemagick
  pulseaudio pulseaudio-utils sox espeak-ng
  cups cups-client printer-driver-cups-pdf poppler-utils
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
