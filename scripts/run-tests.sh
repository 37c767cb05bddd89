#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-test"
if ! dpkg -s libgtest-dev libbenchmark-dev >/dev/null 2>&1; then
  apt-get update -q && apt-get install -y -q cmake g++ libgtest-dev libbenchmark-dev
fi
cmake -S "$top" -B "$build" -DQUVAR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
