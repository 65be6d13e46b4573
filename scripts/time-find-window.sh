#!/usr/bin/env bash
# Times an Advanced Find of a 6 x 4 problem (Method A) through the main window on a virtual X
# display, from the click to the window's final state, against the same Find headless with
# tresvane-batch. Prints figures only; it passes or fails nothing.
# Usage: scripts/time-find-window.sh [build-folder] [clicks] [openbox]
#   build-folder  a build with the benchmarks (default build/dev)
#   openbox       also time it with the openbox window manager running
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/dev}")
clicks=${2:-5}
wm=${3:-}
timing="$build/bench/window/find_window_timing"
batch="$build/src/app/tresvane-batch"
for program in "$timing" "$batch"; do
  [[ -x "$program" ]] || { echo "missing $program: build $build first" >&2; exit 1; }
done
unset QT_QPA_PLATFORM

work=$(mktemp -d)
xvfb=''
manager=''
cleanup() {
  [[ -n "$manager" ]] && kill "$manager" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Qt wants a private runtime folder.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The problem: six standard lengths with prices, four cutting lengths with quantities.
printf '%s\r\n' 6.5,31 6,29 5.8,28.5 5,24 4.2,21 3.6,18 2.35,220 1.47,240 1.05,210 .62,210 \
  >"$work/problem.pro"

echo "Headless: tresvane-batch problem.pro --method A --advanced, $clicks runs"
mkdir -p "$work/batch"
runs=()
for _ in $(seq "$clicks"); do
  begin=$(date +%s%N)
  (cd "$work/batch" && "$batch" "$work/problem.pro" --method A --advanced >"$work/batch.out")
  end=$(date +%s%N)
  runs+=($(((end - begin) / 1000)))
done
sorted=$(printf '%s\n' "${runs[@]}" | sort -n)
printf '  runs (ms):'
for us in "${runs[@]}"; do printf ' %d.%d' $((us / 1000)) $((us % 1000 / 100)); done
median=$(sed -n "$(((clicks + 1) / 2))p" <<<"$sorted")
printf '\nheadless: median %d.%d ms (the whole process); %s\n' $((median / 1000)) \
  $((median % 1000 / 100)) "$(head -n 1 "$work/batch.out")"

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

run_window() {
  mkdir -p "$work/window-$1"
  (cd "$work/window-$1" && "$timing" "$clicks")
}

echo
echo "Window under Xvfb, no window manager:"
run_window plain
if [[ "$wm" == openbox ]]; then
  openbox >/dev/null 2>&1 &
  manager=$!
  sleep 1
  echo
  echo "Window under Xvfb with openbox:"
  run_window openbox
fi
