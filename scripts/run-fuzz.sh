#!/usr/bin/env bash
# Builds the fuzz target with clang (AddressSanitizer, UndefinedBehaviorSanitizer
# and the float checks) and fuzzes one whole analysis for the given number of
# seconds (default 300), from the seed corpus of the examples and the corpus
# that earlier runs left in build-fuzz/corpus. Further arguments go to libFuzzer
# (say -fork=8 to fuzz in 8 processes). An input that crashes, hangs or breaks a
# rule of the fuzz target is left in build-fuzz/findings/ and the script fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
shift $(( $# > 0 ? 1 : 0 ))
build="$top/build-fuzz"
cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "run-fuzz.sh: clang++ is needed for the fuzz target" >&2
  exit 2
fi
cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUVAR_FUZZ=ON -DQUVAR_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quvar_fuzz quvar_fuzz_seeds
mkdir -p "$build/corpus" "$build/findings" "$build/scratch"
status=0
TMPDIR="$build/scratch" "$build/fuzz/quvar_fuzz" "$build/corpus" "$build/fuzz/seeds" \
  -dict="$top/fuzz/input.dict" -max_len=20000 -timeout=5 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -artifact_prefix="$build/findings/" -print_final_stats=1 -print_funcs=0 "$@" || status=$?
rm -rf "$build/scratch"
if [ "$status" -ne 0 ]; then
  echo "fuzzing found a fault; the input that shows it is in $build/findings/:" >&2
  ls -t "$build/findings" >&2
fi
exit "$status"
