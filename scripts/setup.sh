#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and running the program need; with
# --tests also what the test suite, the sanitizers and the fuzzer use; with --package
# also what making and checking the Debian package uses. Idempotent: when everything
# is already there it only checks and returns at once; apt-get update runs only when
# something has to be installed.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev
  # runtime: the platform plugins (libqt6gui6 only recommends them), printing, fonts,
  # Qt's own French texts, the documents folder of the launcher
  qt6-qpa-plugins libqt6printsupport6 libqt6multimedia6
  fonts-liberation2 qt6-translations-l10n xdg-user-dirs
)

for what in "$@"; do
  case "$what" in
    --tests)
      packages+=(
        clang-format
        # virtual screen, screenshots, sound server, print queue, PDF reading
        xvfb xauth imagemagick x11-utils
        pulseaudio pulseaudio-utils sox espeak-ng
        cups cups-client printer-driver-cups-pdf poppler-utils
        # the accessibility bus and a client of it, on a private session bus; the
        # screen reader Orca, its speech server, keys typed into the virtual screen,
        # and the French locale Orca speaks in
        at-spi2-core python3-pyatspi dbus dbus-x11
        orca speech-dispatcher xdotool locales
        # fuzzing and sanitizers
        clang libclang-rt-14-dev
        # network shares on loopback: an SFTP server mounted with sshfs (FUSE), and
        # a Samba server mounted with smbnetfs (libsmbclient over FUSE)
        openssh-server openssh-client sshfs fuse3
        samba samba-common-bin smbnetfs
      ) ;;
    --package)
      packages+=(dpkg-dev fakeroot file lintian desktop-file-utils appstream) ;;
    *) echo "usage: $0 [--tests] [--package]" >&2; exit 2 ;;
  esac
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# The French locale that the screen reader's test speaks in (from the package locales).
french_locale() {
  case " ${packages[*]} " in *" locales "*) ;; *) return 0 ;; esac
  locale -a 2>/dev/null | grep -qix 'fr_FR.utf-\?8' && return 0
  echo "Generating the locale fr_FR.UTF-8" >&2
  $SUDO sed -i 's/^# *fr_FR.UTF-8 UTF-8/fr_FR.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  french_locale
  exit 0
fi

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
french_locale
