#!/usr/bin/env bash
# Sets up the machine, builds the console host and runs it. Without arguments it runs two
# example command lines and the example script examples/scripts/example.js; with
# arguments, each argument is one command line ("help" lists the commands).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target moxhost
scripts=()
if [ $# -eq 0 ]; then
  set -- "moxmediatypes.TimeToTimecode 1800 29.97 29.97 -d" "moxmediatypes.TimecodeToTime 00:01:00;02 29.97 29.97 -d"
  scripts=(--script examples/scripts/example.js)
fi
lines=()
for line in "$@"; do lines+=(-e "$line"); done
exec "$BUILD/host/moxhost" "${lines[@]}" "${scripts[@]}"
