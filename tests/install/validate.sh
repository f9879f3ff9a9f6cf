#!/usr/bin/env bash
# validate.sh desktop|metainfo FILE: runs the freedesktop validator of the file's kind. Exit 77
# (skipped) when the validator is not installed.
set -euo pipefail
kind=$1 file=$2
case "$kind" in
  desktop)
    command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate not installed"; exit 77; }
    out=$(desktop-file-validate "$file" 2>&1) || { echo "$out"; exit 1; }
    # It reports hints and deprecations on an exit status of 0; the entry is to have none.
    [ -z "$out" ] || { echo "$out"; exit 1; } ;;
  metainfo)
    command -v appstreamcli >/dev/null || { echo "appstreamcli not installed"; exit 77; }
    appstreamcli validate --no-net --strict --pedantic "$file" ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac
