#!/usr/bin/env bash
# Formats every tracked C++ file (*.cpp, *.h, *.inl) with the project's .clang-format.
# With --check it changes nothing and fails, naming the places, where a file differs.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || bash scripts/setup.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.inl')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
