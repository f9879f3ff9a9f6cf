#!/usr/bin/env bash
# Builds the Debian package of Kalendo Pro: kalendo_<version>_<arch>.deb in build-package/packages/.
# Its dependencies are the shared libraries the programs link, as dpkg-shlibdeps finds them.
# BUILD_DIR=dir reuses another build folder (its install prefix becomes /usr).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
# dpkg-shlibdeps (dpkg-dev) and file are what CPack's Debian generator runs.
missing=()
for p in dpkg-dev file; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
build=${BUILD_DIR:-build-package}
if [ -z "${BUILD_DIR:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALENDO_BUILD_TESTS=OFF -DKALENDO_BUILD_BENCH=OFF >/dev/null
fi
cmake "$build" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" --target kalendo kalendo-cli -j"$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/packages/*.deb
