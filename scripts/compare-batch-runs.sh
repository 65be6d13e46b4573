#!/usr/bin/env bash
# Runs two builds of tresvane-batch on the same problems and settings and says where their
# reports, printed figures, exit statuses or settings files differ: the sample problems of
# examples/ and the problem-file corpus of fuzz/ with every method and option, and each file of
# the settings corpus as tv3.cnf. The date and time of a report's heading are left out of the
# comparison. Usage: scripts/compare-batch-runs.sh OLD_BATCH NEW_BATCH [EXTRA_ARGS...]
# (EXTRA_ARGS are given to both runs, for instance --saw-cut 0.)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
root=$(pwd)
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
extra=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differ=0
runs=0

# One run in a fresh folder: the problem file, tv3.cnf (or none) and the options; leaves what it
# saw in $work/$2.out.
run() {
  local batch=$1 side=$2 problem=$3 settings=$4
  shift 4
  local dir="$work/$side"
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$problem" "$dir/problem.pro"
  [[ -n "$settings" ]] && cp "$settings" "$dir/tv3.cnf"
  (
    cd "$dir" || exit
    "$batch" problem.pro "$@" "${extra[@]}" >stdout 2>stderr
    echo "exit $?"
    cat stdout stderr
    echo "-- last.sol"
    [[ -f last.sol ]] && sed -E '1,2s/[0-9]{2}-[A-Z][a-z]{2}(-[0-9]{4})?|[0-9]{2}:[0-9]{2}( [AP]M)?/*/g' last.sol
    echo "-- tv3.cnf"
    [[ -f tv3.cnf ]] && cat tv3.cnf
  ) >"$work/$side.out" 2>&1
}

compare() {
  local problem=$1 settings=$2
  shift 2
  run "$old" old "$problem" "$settings" "$@"
  run "$new" new "$problem" "$settings" "$@"
  runs=$((runs + 1))
  if ! cmp -s "$work/old.out" "$work/new.out"; then
    differ=$((differ + 1))
    echo "differs: ${problem#"$root"/} settings=${settings#"$root"/} $*"
    diff "$work/old.out" "$work/new.out" | head -n 20
  fi
}

printf '#TRUE#,#TRUE#,66\r\n' >"$work/on.cnf"
printf '#FALSE#,#FALSE#,66\r\n' >"$work/off.cnf"
for problem in "$root"/examples/* "$root"/fuzz/corpus/fuzz_problem_file/*; do
  # Only the problem files; the sample jobs (examples/jobs/) are no problem files.
  [ -f "$problem" ] || continue
  for settings in "" "$work/on.cnf" "$work/off.cnf"; do
    for options in "--method A" "--method B" "--method A --advanced" "--method B --advanced"; do
      # shellcheck disable=SC2086
      compare "$problem" "$settings" $options --reference "Job 114"
    done
  done
done
for settings in "$root"/fuzz/corpus/fuzz_settings_file/*; do
  compare "$root/examples/u-channel.pro" "$settings" --reference "Job 114"
done
echo "$runs runs, $differ differ"
[[ $differ -eq 0 ]]
