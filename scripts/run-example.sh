#!/usr/bin/env bash
# Builds the library and the host program, then runs one example analysis
# (default: examples/english-pipe) in a scratch copy and shows its report.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
example=${1:-english-pipe}
if ! command -v cmake >/dev/null || ! command -v g++ >/dev/null; then
  apt-get update -q && apt-get install -y -q cmake g++
fi
cmake -S "$top" -B "$top/build" -DQUVAR_TESTS=OFF >/dev/null
cmake --build "$top/build" -j "$(nproc)" --target quvar_host >/dev/null
work=$(mktemp -d)
cp "$top/examples/$example"/input/* "$work"/
status=0
"$top/build/quvar" "$work" || status=$?
echo "analysis result: $status; files in $work:"
ls "$work"
report=$(sed -n 6p "$work/names.dat" | tr -d '\r' | sed 's/ *$//')
[ -f "$work/$report" ] && cat "$work/$report"
exit "$status"
