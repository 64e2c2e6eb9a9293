#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file of the repository follows .clang-format; the files that do not are
# listed with what clang-format would change. Run clang-format -i on them to mend.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
command -v clang-format >/dev/null || "$here/scripts/setup.sh" --tests
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "Not formatted as .clang-format says: run clang-format -i on the files above." >&2
    exit 1
fi
