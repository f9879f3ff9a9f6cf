#!/usr/bin/env bash
# Fuzzes each harness of tests/fuzz in turn for SECONDS (default 60) each, in its own build
# (build-fuzz, clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer). New inputs
# that add coverage go to build-fuzz/corpus/<harness> (the committed seeds are read, never
# written); a crash stops the run with the input saved as build-fuzz/findings/<harness>/crash-*.
# A finding, once fixed, belongs in tests/fuzz/corpus/<harness>/ so that ./test.sh replays it.
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
# Exit status: 0 when every harness ran clean, 1 on a finding, 77 when clang is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is not installed; nothing fuzzed" >&2
  exit 77
fi
jobs=$(nproc)
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALENDO_FUZZ=ON -DKALENDO_BUILD_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  for dir in tests/fuzz/corpus/*/; do harnesses+=("$(basename "$dir")"); done
fi
cmake --build build-fuzz -j"$jobs" --target "${harnesses[@]/#/fuzz_}"

export TZ=UTC TZDIR="$PWD/tests/cli/tzdata" LC_ALL=C.UTF-8
# A 16 MB quarantine instead of 256 MB: freed memory then comes back while its pages are still
# mapped, where the larger one made the allocation-heavy harnesses (cli_line) fault in fresh pages
# on every run, at a third of the speed. Use after free is still caught within the last 16 MB freed.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/sanitizers.supp"
status=0 passed=0 failed=0
for h in "${harnesses[@]}"; do
  corpus=build-fuzz/corpus/$h findings=build-fuzz/findings/$h
  mkdir -p "$corpus" "$findings"
  log=build-fuzz/findings/$h.log
  echo "== $h (${seconds} s)"
  if build-fuzz/bin/fuzz_"$h" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/" "$corpus" "tests/fuzz/corpus/$h" >"$log" 2>&1; then
    grep -E '^#[0-9]+ *DONE' "$log" | tail -1 || tail -1 "$log"
    passed=$((passed + 1))
  else
    status=1 failed=$((failed + 1))
    echo "finding in $h (log $log):"
    grep -E 'ERROR|SUMMARY|check failed|Test unit written' "$log" | head -8
  fi
done
echo "fuzz: $passed passed, $failed failed"
exit $status
