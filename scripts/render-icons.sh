#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG into data/icons/hicolor/. The PNGs are
# committed, so building and packaging need no SVG renderer; run this after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
id=com.vorarideris.kalendo
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  if command -v rsvg-convert >/dev/null; then
    rsvg-convert -w "$size" -h "$size" "$id.svg" -o "hicolor/${size}x${size}/apps/$id.png"
  else
    convert -background none -density 384 "$id.svg" -resize "${size}x${size}" "hicolor/${size}x${size}/apps/$id.png"
  fi
done
