#!/usr/bin/env bash
# Runs kalendo-cli's multi-threaded batch form under ThreadSanitizer: a build of the program alone
# in build-tsan, then batches of every kind of line (good, bad, empty, over-long) through several
# commands with four workers, text and JSON. Exit status 0 when no race or other report appeared.
#   scripts/tsan-batch.sh [LINES]   (default 20000 lines per batch)
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-20000}
jobs=${JOBS:-$(nproc)}
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALENDO_BUILD_TESTS=OFF -DKALENDO_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build build-tsan -j"$jobs" --target kalendo-cli
cli=build-tsan/bin/kalendo-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$lines" "$work" <<'PY'
import random, sys
n, work = int(sys.argv[1]), sys.argv[2]
rnd = random.Random(23)
def pick(good, bad):
    r = rnd.random()
    if r < 0.05: return ""
    if r < 0.06: return "x" * 70000
    if r < 0.3: return rnd.choice(bad)
    return good()
sets = {
    "date": (lambda: f"{rnd.randint(-9999, 9999)}-{rnd.randint(1, 12):02d}-{rnd.randint(1, 28):02d}", ["2024-02-30", "\udcff", "rd:99999999999"]),
    "datetime": (lambda: f"{rnd.randint(1, 9999)}-{rnd.randint(1, 12):02d}-{rnd.randint(1, 28):02d}T{rnd.randint(0, 23):02d}:{rnd.randint(0, 59):02d}", ["2024-01-01T25:00", "é" * 40]),
    "duration": (lambda: f"{rnd.randint(0, 10**6)}:{rnd.randint(0, 59)}:{rnd.randint(0, 59)}", ["1" + "0" * 5000, "1:" * 1200, "3 fortnights"]),
    "year": (lambda: str(rnd.randint(-5000, 5000)), ["99999999", "MMXXIV"]),
    "calc": (lambda: f"{rnd.randint(0, 999)}*{rnd.randint(0, 999)}=", ["1/0=", "[M+]%"]),
}
for name, (good, bad) in sets.items():
    with open(f"{work}/{name}.txt", "w", encoding="utf-8", errors="surrogateescape") as f:
        for _ in range(n):
            f.write(pick(good, bad) + "\n")
PY

export TZ=UTC TZDIR="$PWD/tests/cli/tzdata" LC_ALL=C.UTF-8 KALENDO_CLI_THREADS=4
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1"
status=0
for cmd in date datetime duration year calc; do
  for form in "" --json; do
    set +e
    "$cli" $cmd - $form <"$work/$cmd.txt" >"$work/out" 2>"$work/err"
    rc=$?
    set -e
    if [ "$rc" -ne 0 ] && [ "$rc" -ne 2 ] || grep -q "ThreadSanitizer" "$work/err"; then
      echo "$cmd ${form:-text}: exit $rc"
      grep -A30 "WARNING: ThreadSanitizer" "$work/err" | head -60
      status=1
    else
      echo "$cmd ${form:-text}: $(wc -l <"$work/out") lines out, exit $rc, no report"
    fi
  done
done
exit $status
