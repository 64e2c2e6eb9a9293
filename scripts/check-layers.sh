#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/ depend one way. Only the hub (src/app), the program's main.cpp
# the password program and the voice tool include app/; the modules (src/modules, loaded at run
# time and linked with nothing of the core) include nothing of the program but
# their own folder; and no two folders include each other, however indirectly (the
# launcher stands apart and is left out).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here/src"
status=0

outside="$(grep -rn --include='*.h' --include='*.cpp' '^#include "app/' . |
    grep -v -e '^\./app/' -e '^\./main\.cpp:' -e '^\./passwd_main\.cpp:' \
        -e '^\./voice_main\.cpp:' || true)"
if [ -n "$outside" ]; then
    echo "app/ included outside the hub:" >&2
    echo "$outside" >&2
    status=1
fi

inside="$(grep -rn --include='*.h' --include='*.cpp' '^#include "[a-z]*/' modules |
    grep -v ':#include "modules/' || true)"
if [ -n "$inside" ]; then
    echo "the modules include the program:" >&2
    echo "$inside" >&2
    status=1
fi

# One "from to" line per include between two different folders, fed to tsort,
# which fails on a loop.
edges="$(grep -rHo --include='*.h' --include='*.cpp' '^#include "[a-z]*/' \
        app choice data levels modules results sound state tools ui |
    sed -E 's|^([a-z]+)/[^:]*:#include "([a-z]+)/$|\1 \2|' |
    awk '$1 != $2' | sort -u)"
if ! loops="$(echo "$edges" | tsort 2>&1 >/dev/null)"; then
    echo "folders that include each other:" >&2
    echo "$loops" >&2
    status=1
fi

if [ "$status" -eq 0 ]; then
    echo "layers: one way"
fi
exit "$status"
