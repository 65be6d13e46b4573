#!/bin/bash
# Figures of whole tresvane-batch runs against their time limit: the wall time past the limit and
# the peak memory, quiet and with four busy processes on the batch's own core.
#   bench/batch_limits.sh BATCH "LIMITS" JOB...
# e.g. bench/batch_limits.sh build/src/app/tresvane-batch "1 5 10" jobs/workshop-3000-*.json
# (job_figures --write-jobs DIR --rows 500,1000,3000 --only growth writes the workshop jobs).
# OUTPUTS="json cut-list" also writes those outputs of each run (into a scratch folder); CORE
# chooses the core (3 unless given).
set -uo pipefail
batch=$(realpath "$1") limits=$2
shift 2
core=${CORE:-3}
work=$(mktemp -d)
busy=()
stop_busy() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  busy=()
}
trap 'stop_busy; rm -rf "$work"' EXIT

printf '%-32s %6s %7s %9s %9s %9s\n' job limit load "wall s" "over s" "peak MB"
for load in quiet loaded; do
  if [ "$load" = loaded ]; then
    for _ in 1 2 3 4; do
      taskset -c "$core" sh -c 'while :; do :; done' &
      busy+=($!)
    done
  fi
  for job in "$@"; do
    for limit in $limits; do
      outputs=()
      for kind in ${OUTPUTS:-}; do
        case $kind in
          json) outputs+=(--json "$work/out.json") ;;
          cut-list) outputs+=(--cut-list "$work/out.csv") ;;
          pdf) outputs+=(--pdf "$work/out.pdf") ;;
          labels) outputs+=(--labels "$work/labels.pdf") ;;
        esac
      done
      /usr/bin/time -f '%e %M' -o "$work/time" taskset -c "$core" "$batch" "$job" \
        --time-limit "$limit" "${outputs[@]}" > /dev/null 2>&1
      read -r wall kb < "$work/time"
      printf '%-32s %6s %7s %9.2f %9.2f %9.1f\n' "$(basename "$job" .json)" "$limit" "$load" \
        "$wall" "$(echo "$wall - $limit" | bc -l)" "$(echo "$kb / 1024" | bc -l)"
    done
  done
  stop_busy
done
