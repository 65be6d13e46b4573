#!/usr/bin/env bash
# Runs two builds of tresvane-batch on random problems with saw cuts (written by
# random-saw-cut-problems.py) and says where last.sol or what they print differs, with each run's
# time. Usage: scripts/compare-saw-cut-runs.sh OLD_BATCH NEW_BATCH COUNT [SEED]
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
old=$(realpath "$1")
new=$(realpath "$2")
count=$3
seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 scripts/random-saw-cut-problems.py "$work/problems" "$count" "$seed"
differ=0
runs=0
slowest=0
run() {
  local batch=$1 side=$2 problem=$3 args=$4
  local dir="$work/$side"
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$problem" "$dir/problem.pro"
  (
    cd "$dir" || exit
    # shellcheck disable=SC2086
    "$batch" problem.pro $args >stdout 2>stderr
    echo "exit $?"
    cat stdout stderr
    [[ -f last.sol ]] && sed -E '1,2s/[0-9]{2}-[A-Z][a-z]{2}(-[0-9]{4})?|[0-9]{2}:[0-9]{2}( [AP]M)?/*/g' last.sol
  ) >"$work/$side.out" 2>&1
}
for problem in "$work"/problems/*.pro; do
  args=$(cat "${problem%.pro}.args")
  run "$old" old "$problem" "$args"
  start=$(date +%s%N)
  run "$new" new "$problem" "$args"
  took=$((($(date +%s%N) - start) / 1000000))
  if ((took > slowest)); then
    slowest=$took
    echo "slowest so far: ${took} ms: $(basename "$problem") $args"
  fi
  runs=$((runs + 1))
  if ! cmp -s "$work/old.out" "$work/new.out"; then
    differ=$((differ + 1))
    echo "differs: $(basename "$problem") $args"
    cp "$problem" "/tmp/differs-$(basename "$problem")"
    diff "$work/old.out" "$work/new.out" | head -n 10
  fi
done
echo "$runs compared, $differ differ"
[[ $differ -eq 0 ]]
