#!/usr/bin/env bash
# Fails, naming every place, when a C++ file of the project is not formatted
# as .clang-format says. To format a file: clang-format-14 -i FILE.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
FORMAT="${CLANG_FORMAT:-clang-format-14}"
if ! command -v "$FORMAT" >/dev/null; then
    echo "$FORMAT is not installed (scripts/setup.sh installs it)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- \
    'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'tools/*.h' 'tools/*.cpp' \
    'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
if "$FORMAT" --dry-run --Werror "${files[@]}"; then
    echo "format: ${#files[@]} files as .clang-format says"
else
    echo "format: run $FORMAT -i on the files above" >&2
    exit 1
fi
