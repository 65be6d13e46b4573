#!/bin/sh
# Two tresvane-batch runs writing in one folder at once, many times over: prints how many runs
# failed and how many reports read back were not a complete report.
# Usage: scripts/concurrent-batch-writes.sh [BATCH] [RUNS] [PROBLEM]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
batch=$(realpath "${1:-$here/build/dev/src/app/tresvane-batch}")
runs=${2:-500}
problem=$(realpath "${3:-$here/examples/steel-tube.pro}")
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
cd "$work"

# The report a run alone writes, to compare each one read back with; its second line holds the
# time of day, which is left out of the comparison.
"$batch" "$problem" >/dev/null
sed 2d last.sol >expected.sol

loop() {
  failed=0
  torn=0
  i=0
  while [ "$i" -lt "$runs" ]; do
    if ! "$batch" "$problem" >/dev/null 2>>"errors$1"; then failed=$((failed + 1)); fi
    if ! sed 2d last.sol | cmp -s - expected.sol; then
      torn=$((torn + 1))
      [ -e "torn$1" ] || cp last.sol "torn$1"
    fi
    i=$((i + 1))
  done
  echo "$failed $torn" >"counts$1"
}
loop 1 &
loop 2 &
wait
read -r f1 t1 <counts1
read -r f2 t2 <counts2
echo "runs per process: $runs"
echo "failed runs: $f1 and $f2"
echo "incomplete or wrong last.sol read back: $t1 and $t2"
if [ -s errors1 ] || [ -s errors2 ]; then
  echo "first messages:"
  cat errors1 errors2 | sort | uniq -c | sort -rn | head -5
fi
