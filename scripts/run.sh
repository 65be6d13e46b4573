#!/usr/bin/env bash
# Installs whatever is missing, builds the program and starts it.
# Usage: scripts/run.sh [working-folder]
# The program keeps its files (settings, the last problem, the report, the read-me and the manual)
# in the folder it is started in: the one given, or build/run inside the repository. The sample
# problems are put beside the program, where its Load and Save dialogs open.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh

build="$root/build/release"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRESVANE_TESTS=OFF \
  -DTRESVANE_BENCH=OFF
cmake --build "$build" --target tresvane
cp -n examples/*.pro examples/*.csv "$build/src/app/" 2>/dev/null || true

work="${1:-$root/build/run}"
mkdir -p "$work"
cd "$work"
exec "$build/src/app/tresvane"
