#!/usr/bin/env bash
# Builds everything and runs every test, then once more under AddressSanitizer and
# UndefinedBehaviorSanitizer. --fast skips the sanitizer pass.
set -euo pipefail
cd "$(dirname "$0")"
fast=0
for a in "$@"; do [ "$a" = "--fast" ] && fast=1; done
./scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALENDO_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

if [ "$fast" -eq 0 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKALENDO_SANITIZE=ON -DKALENDO_WERROR=ON -DKALENDO_BUILD_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/sanitizers.supp" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
fi
