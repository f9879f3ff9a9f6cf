#!/usr/bin/env bash
# install_check.sh BUILD_DIR: installs the build into a temporary staging folder (DESTDIR, prefix
# /usr, as the package does) and checks that every file the desktop entry and the AppStream
# metainfo name is where they say, and that the installed kalendo-cli runs from there.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr
fail=0
need() { # need FILE WHAT
  if [ -e "$1" ]; then echo "ok      ${1#"$stage"}"; else echo "MISSING ${1#"$stage"} ($2)"; fail=1; fi
}
key() { sed -n "s/^$1=//p" "$2" | head -n1; }
xml() { sed -n "s:.*<$1[^>]*>\\([^<]*\\)</$1>.*:\\1:p" "$2"; }

shopt -s nullglob
metainfos=("$root"/share/metainfo/*.metainfo.xml)
[ ${#metainfos[@]} -eq 1 ] || { echo "expected one metainfo file, found ${#metainfos[@]}"; exit 1; }
metainfo=${metainfos[0]}
id=$(xml id "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || { echo "metainfo file not named after its id $id"; fail=1; }

desktop=$root/share/applications/$(xml launchable "$metainfo")
need "$desktop" "the metainfo's launchable"
[ -e "$desktop" ] || exit 1

exec_name=$(key Exec "$desktop" | cut -d' ' -f1)
need "$root/bin/$exec_name" "the desktop entry's Exec"
for b in $(xml binary "$metainfo"); do
  need "$root/bin/$b" "the metainfo's provided binary"
  [ -x "$root/bin/$b" ] || { echo "not executable: $b"; fail=1; }
done

icon=$(key Icon "$desktop")
[ "$icon" = "$(xml icon "$metainfo")" ] || { echo "the desktop entry's Icon differs from the metainfo's"; fail=1; }
need "$root/share/icons/hicolor/scalable/apps/$icon.svg" "the scalable icon"
for size in 16 22 24 32 48 64 128 256; do
  need "$root/share/icons/hicolor/${size}x${size}/apps/$icon.png" "the ${size}px icon"
done

need "$root/share/kalendo/whatsnew.txt" "the what's-new file the program shows"
for b in $(xml binary "$metainfo"); do
  need "$root/share/man/man1/$b.1" "the manual page of $b"
done
need "$root/share/bash-completion/completions/kalendo-cli" "the bash completion"
zsh_completions=("$root"/share/zsh/*/_kalendo-cli)
[ ${#zsh_completions[@]} -eq 1 ] && need "${zsh_completions[0]}" "the zsh completion" \
  || { echo "MISSING the zsh completion"; fail=1; }

# The installed command runs from the staging folder.
version=$("$root/bin/kalendo-cli" --version)
echo "ok      kalendo-cli --version: $version"
"$root/bin/kalendo-cli" date 2024-03-12 --json | grep -q '"command":"date"' \
  || { echo "the installed kalendo-cli did not compute a date"; fail=1; }

# The manual page names every command and option the program's own help texts name.
cli=$root/bin/kalendo-cli
page=$(sed 's/\\-/-/g' "$root/share/man/man1/kalendo-cli.1")
commands=$("$cli" --help | sed -n '/^Commands:/,/^Every command/p' | awk 'NF && !/^Commands:|^Every/ && $1 !~ /^\[/ {print $1}' | sort -u)
[ -n "$commands" ] || { echo "no commands found in kalendo-cli --help"; fail=1; }
for c in $commands; do
  grep -q "^\\.BI\\{0,1\\} \"$c " <<<"$page" || { echo "kalendo-cli.1 lacks the command $c"; fail=1; }
done
for o in $( { "$cli" --help; for c in $commands; do "$cli" "$c" --help; done; } | grep -o -- '--[a-z]\+' | sort -u); do
  grep -q -- "$o" <<<"$page" || { echo "kalendo-cli.1 lacks the option $o"; fail=1; }
done
if command -v man >/dev/null; then
  for p in "$root"/share/man/man1/*.1; do
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$p" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$p: $warnings"; fail=1; }
  done
fi

exit $fail
