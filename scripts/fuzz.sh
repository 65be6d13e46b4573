#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each of them for a bounded time,
# starting from the seed corpus in fuzz/corpus/<target>/. Exits non-zero when a target finds an
# input that crashes it, hangs it or breaks one of its rules; the input is kept in
# build/fuzz/artifacts/<target>/.
#
# Usage: scripts/fuzz.sh [seconds-per-target] [target ...]
#   seconds default to 30; targets default to every fuzz_*.cpp of fuzz/.
#   FUZZ_JOBS=n runs n copies of each target side by side (default 1).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-30}
shift || true
jobs=${FUZZ_JOBS:-1}
build=$root/build/fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DTRESVANE_FUZZ=ON -DTRESVANE_UI=OFF -DTRESVANE_TESTS=OFF -DTRESVANE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if (($# == 0)); then
  set -- $(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
for target in "$@"; do
  # New inputs go to a scratch corpus; the seeds in the repository are only read.
  scratch="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  work="$build/run/$target"
  rm -rf "$work"
  mkdir -p "$scratch" "$artifacts" "$work"
  seeds=()
  if [[ -d "$root/fuzz/corpus/$target" ]]; then seeds=("$root/fuzz/corpus/$target"); fi
  echo "== fuzz $target for ${seconds}s"
  # libFuzzer writes the logs of its jobs into the directory it runs in.
  if (cd "$work" && "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 \
    -rss_limit_mb=4096 -jobs="$jobs" -workers="$jobs" -artifact_prefix="$artifacts" \
    -print_final_stats=1 "$scratch" "${seeds[@]}" >run.log 2>&1); then
    runs=$(cat "$work"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
      awk '{ n += $1 } END { print n + 0 }')
    echo "$target: $runs runs, nothing found"
  else
    tail -n 40 "$work"/fuzz-*.log "$work"/run.log 2>/dev/null | tail -n 60
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "fuzzing found inputs that break: ${failed[*]} (kept in $build/artifacts/)"
  exit 1
fi
