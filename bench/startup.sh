#!/usr/bin/env bash
# Start-up time of the program: from the moment the process is started to its first painted frame,
# beside an empty Qt Widgets window of the same size built with the same compiler and build type.
# Target: under 1.5 times the empty window.
#
#   bench/startup.sh [build-dir] [runs]       (default: build, 15 runs each)
#
# Runs under Xvfb (xcb) when xvfb-run is installed, else on Qt's offscreen platform. The program
# gets a fresh configuration folder, so every run is a first start.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}
[ -x "$build/bin/kalendo" ] || { echo "no $build/bin/kalendo: build the program first" >&2; exit 1; }
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
yard="$build/startup-yardstick"
cmake -S bench/startup -B "$yard" -DCMAKE_BUILD_TYPE="${build_type:-RelWithDebInfo}" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$yard" >/dev/null

cfg=$(mktemp -d)
trap 'rm -rf "$cfg"' EXIT

# One run: nanoseconds from exec to the first frame.
measure() {
  local start out
  rm -rf "$cfg"/*
  start=$(date +%s%N)
  out=$(XDG_CONFIG_HOME="$cfg" KALENDO_BENCH_FIRST_FRAME=1 "$@" 2>/dev/null | sed -n 's/^first-frame-ns //p')
  [ -n "$out" ] || { echo "no frame reported by $1" >&2; exit 1; }
  echo $(( out - start ))
}

median() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.1f", m/1e6}'; }
minimum() { sort -n | head -1 | awk '{printf "%.1f", $1/1e6}'; }

run_all() {
  local i empty program e p
  measure "$yard/empty_window" >/dev/null # warm the file cache
  measure "$build/bin/kalendo" >/dev/null
  # Alternating runs, so that a change in the machine's load reaches both series alike.
  : >"$cfg.e"; : >"$cfg.p"
  for ((i = 0; i < runs; i++)); do
    measure "$yard/empty_window" >>"$cfg.e"
    measure "$build/bin/kalendo" >>"$cfg.p"
  done
  empty=$(median <"$cfg.e")
  program=$(median <"$cfg.p")
  emin=$(minimum <"$cfg.e")
  pmin=$(minimum <"$cfg.p")
  rm -f "$cfg.e" "$cfg.p"
  echo "empty Qt window : median ${empty} ms, fastest ${emin} ms ($runs runs)"
  echo "kalendo         : median ${program} ms, fastest ${pmin} ms ($runs runs)"
  # The fastest runs are the least disturbed by other work on the machine; the medians show the
  # spread that such work adds.
  awk -v p="$program" -v e="$empty" -v pm="$pmin" -v em="$emin" 'BEGIN {
    r = pm / em; printf "ratio (fastest) : %.2f (target < 1.5) %s\n", r, (r < 1.5 ? "OK" : "OVER");
    printf "ratio (medians) : %.2f\n", p / e }'
}

if [ -z "${KALENDO_STARTUP_INNER:-}" ] && command -v xvfb-run >/dev/null && [ -z "${DISPLAY:-}" ]; then
  echo "platform        : xcb under Xvfb"
  exec env KALENDO_STARTUP_INNER=1 xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$build" "$runs"
fi
[ -n "${DISPLAY:-}" ] || { export QT_QPA_PLATFORM=offscreen; echo "platform        : offscreen"; }
run_all
