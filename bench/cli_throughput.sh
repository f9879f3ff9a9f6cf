#!/usr/bin/env bash
# Throughput of kalendo-cli's batch form beside GNU date: the same 1,000,000 ISO dates (consecutive
# days from 1 January 1000, so no two are alike) go to `kalendo-cli date -` and to
# `date -f - '+%F %A %j %V'`, and the throughput ratio is printed. Target: kalendo-cli at least as
# fast, although it computes about twenty figures per date to date's four. Then the latency of a
# single call of each, beside each other.
#
#   bench/cli_throughput.sh [build-dir] [dates] [latency-runs]   (default: build 1000000 200)
#
# Both programs run under the same fixed conditions: TZ=UTC and LC_ALL=C.UTF-8 (with TZ unset GNU
# date reads /etc/localtime again for every line, which would make it look three times slower than
# it is), input from the same file, output to /dev/null (each program's line count is checked once,
# outside the timed runs). Each side runs three times, alternating, and the fastest run counts: it
# is the one least disturbed by other work on the machine. kalendo-cli spreads a batch over up to
# four processors (KALENDO_CLI_THREADS sets the number); the single-processor figure is printed too.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
count=${2:-1000000}
runs=${3:-200}
cli="$build/bin/kalendo-cli"
[ -x "$cli" ] || { echo "no $cli: build kalendo-cli first" >&2; exit 1; }
command -v date >/dev/null && date --version 2>/dev/null | grep -q GNU || { echo "GNU date is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input="$work/dates.txt"

# Consecutive Gregorian days from 1000-01-01, by the civil-from-days formula (Hinnant).
awk -v n="$count" 'BEGIN {
  start = -354285 + 719468   # 1000-01-01: days from 1970-01-01, counted from 0000-03-01
  for (i = 0; i < n; i++) {
    d = start + i
    era = int(d / 146097); doe = d - era * 146097
    yoe = int((doe - int(doe / 1460) + int(doe / 36524) - int(doe / 146096)) / 365)
    y = yoe + era * 400; doy = doe - (365 * yoe + int(yoe / 4) - int(yoe / 100)); mp = int((5 * doy + 2) / 153)
    day = doy - int((153 * mp + 2) / 5) + 1; m = mp < 10 ? mp + 3 : mp - 9; if (m <= 2) y++
    printf "%04d-%02d-%02d\n", y, m, day
  }
}' >"$input"
[ "$(head -1 "$input")" = "1000-01-01" ] || { echo "bad input generator" >&2; exit 1; }

export TZ=UTC LC_ALL=C.UTF-8
# Each program prints one line per date (checked once, untimed).
for cmd in "$cli date -" "date -f - +%F_%A_%j_%V"; do
  lines=$($cmd <"$input" | wc -l)
  [ "$lines" -eq "$count" ] || { echo "$cmd printed $lines lines for $count dates" >&2; exit 1; }
done

TIMEFORMAT='%R %U %S'
# One timed run: "wall user system" seconds.
timed() {
  { time "$@" <"$input" >/dev/null 2>&1; } 2>&1
}
best() { sort -n | head -1; }

: >"$work/k"; : >"$work/k1"; : >"$work/d"
for i in 1 2 3; do
  timed "$cli" date - >>"$work/k"
  KALENDO_CLI_THREADS=1 timed "$cli" date - >>"$work/k1"
  timed date -f - '+%F %A %j %V' >>"$work/d"
done
read -r kw ku ks < <(best <"$work/k")
read -r k1w k1u k1s < <(best <"$work/k1")
read -r dw du ds < <(best <"$work/d")

echo "dates                      : $count ($(head -1 "$input") .. $(tail -1 "$input")), from a file"
echo "conditions                 : TZ=UTC LC_ALL=C.UTF-8, stdout to /dev/null, best of 3 alternating runs, $(nproc) processors"
awk -v n="$count" -v kw="$kw" -v ku="$ku" -v ks="$ks" -v k1w="$k1w" -v k1u="$k1u" -v k1s="$k1s" \
    -v dw="$dw" -v du="$du" -v ds="$ds" 'BEGIN {
  printf "kalendo-cli date -          : %6.2f s wall, %6.2f s CPU  (%8.0f dates/s)\n", kw, ku + ks, n / kw
  printf "kalendo-cli, one processor  : %6.2f s wall, %6.2f s CPU  (%8.0f dates/s)\n", k1w, k1u + k1s, n / k1w
  printf "date -f - +%%F %%A %%j %%V    : %6.2f s wall, %6.2f s CPU  (%8.0f dates/s)\n", dw, du + ds, n / dw
  r = dw / kw
  printf "throughput ratio (wall)     : %.2f (target >= 1) %s\n", r, (r >= 1 ? "OK" : "UNDER")
  printf "throughput ratio, one proc. : %.2f\n", dw / k1w
  printf "CPU time ratio (date / ours): %.2f\n", (du + ds) / (ku + ks)
}'

# Latency: one call each, alternating, averaged.
ns() { date +%s%N; }
kt=0; dt=0
for ((i = 0; i < runs; i++)); do
  s=$(ns); "$cli" date 2024-03-12 >/dev/null; e=$(ns); kt=$((kt + e - s))
  s=$(ns); date -d 2024-03-12 '+%F %A %j %V' >/dev/null; e=$(ns); dt=$((dt + e - s))
done
awk -v k="$kt" -v d="$dt" -v n="$runs" 'BEGIN {
  printf "single call, kalendo-cli    : %.2f ms (mean of %d)\n", k / n / 1e6, n
  printf "single call, date           : %.2f ms (mean of %d)\n", d / n / 1e6, n
}'
