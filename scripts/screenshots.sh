#!/usr/bin/env bash
# Refreshes the README's screenshots: runs the program on a private X server (Xvfb) with a fresh
# configuration, drives it with xdotool as a user would, and saves the main window.
#
#   scripts/screenshots.sh [PROGRAM] [OUTDIR]
#
# PROGRAM defaults to build/bin/kalendo (built first when missing), OUTDIR to docs/screenshots.
# Nothing of the user's own configuration is read or changed.
set -euo pipefail
cd "$(dirname "$0")/.."
prog=${1:-build/bin/kalendo}
outdir=${2:-docs/screenshots}

need=""
command -v Xvfb > /dev/null || need="$need xvfb"
command -v xdotool > /dev/null || need="$need xdotool"
command -v import > /dev/null || need="$need imagemagick"
if [ -n "$need" ]; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo apt-get update -qq > /dev/null && $sudo apt-get install -y -qq $need > /dev/null
fi
if [ ! -x "$prog" ]; then
  [ "$prog" = build/bin/kalendo ] || { echo "screenshots: $prog not found" >&2; exit 1; }
  [ -d build ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build build --target kalendo -j"$(nproc)" > /dev/null
fi
mkdir -p "$outdir"

# Where the navigation items and a page's first edit sit at scale 1 (the window opens at the
# screen's top left corner, no window manager runs).
readonly DATE_ITEM=39,53 DATE_EDIT=463,246 RANGE_ITEM=39,89
readonly NATIONAL_BOX=663,78 CHRISTIAN_BOX=663,100

# shot NAME STYLE SCALE ACTION... — actions: click:X,Y (scale-1 pixels), key:NAME, type:TEXT.
shot() {
  local name=$1 style=$2 scale=$3; shift 3
  local tmp disp xv app win w h
  tmp=$(mktemp -d)
  disp=:$((100 + RANDOM % 800))
  w=$(( 1200 * scale )); h=$(( 860 * scale ))
  Xvfb "$disp" -screen 0 "${w}x${h}x24" -nolisten tcp > /dev/null 2>&1 & xv=$!
  sleep 1
  mkdir -p "$tmp/config/VorariDeris"
  printf '[Defaults]\nWindow Style=%s\n' "$style" > "$tmp/config/VorariDeris/$(id -un)-dates.cfg"
  HOME=$tmp XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp DISPLAY=$disp QT_QPA_PLATFORM=xcb \
    QT_SCALE_FACTOR=$scale "$prog" > "$tmp/log" 2>&1 & app=$!
  sleep 3
  export DISPLAY=$disp
  win=$(xdotool search --onlyvisible --name 'Kalendo' 2>/dev/null | head -1 || true)
  if [ -z "$win" ]; then
    echo "screenshots: $name: no window appeared" >&2; cat "$tmp/log" >&2
    kill "$app" "$xv" 2> /dev/null || true; rm -rf "$tmp"; return 1
  fi
  xdotool windowactivate --sync "$win" > /dev/null 2>&1 || xdotool windowfocus --sync "$win" > /dev/null 2>&1 || true
  local a x y
  for a in "$@"; do
    case $a in
      click:*) IFS=, read -r x y <<< "${a#click:}"
               xdotool mousemove $(( x * scale )) $(( y * scale )) click 1 ;;
      key:*)   xdotool key "${a#key:}" ;;
      type:*)  xdotool type --delay 20 "${a#type:}" ;;
    esac
    sleep 0.4
  done
  sleep 1
  import -window "$win" "$outdir/$name.png"
  kill "$app" 2> /dev/null || true; wait "$app" 2> /dev/null || true
  kill "$xv" 2> /dev/null || true; wait "$xv" 2> /dev/null || true
  rm -rf "$tmp"
  echo "screenshots: $outdir/$name.png"
}

date_page=(click:$DATE_ITEM click:$DATE_EDIT key:ctrl+a type:2024-02-29 key:Return)
year_page=(click:$NATIONAL_BOX click:$CHRISTIAN_BOX)
shot date-page 0 1 "${date_page[@]}"
shot year-page-dark 12 1 "${year_page[@]}"
shot range-page 0 1 click:$RANGE_ITEM
