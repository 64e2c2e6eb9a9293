#!/usr/bin/env bash
# Sets everything up, builds and starts the program. The program keeps its files in
# its working folder: by default ~/Comptelot1 (or the folder given as first argument).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/build.sh"
data="${1:-$HOME/Comptelot1}"
mkdir -p "$data"
cd "$data"
exec "${BUILD_DIR:-$here/build}/src/comptelot"
