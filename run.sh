#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/bin/kalendo ]; then
  exec build/bin/kalendo "$@"
else
  echo "Built the calendar library and its tests. The main window is not part of this version yet;"
  echo "run ./test.sh to check the library."
fi
