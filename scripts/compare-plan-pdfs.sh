#!/usr/bin/env bash
# Runs two builds of tresvane-batch on the same problems and jobs, renders every PDF they write
# (the plan's pages, with and without the best possible schedule and a saw cut, and the labels)
# at 72 dpi and compares the pages pixel by pixel. Prints each case whose page count or pixels
# differ, with the differing pixels of each page, then the totals.
# Usage: scripts/compare-plan-pdfs.sh OLD_BATCH NEW_BATCH [--corpus]
# (--corpus adds the problem files of the fuzz corpus.)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
root=$(pwd)
old=$(realpath "$1")
new=$(realpath "$2")
corpus=${3:-}

# The pages are told apart by ImageMagick's compare.
bash scripts/install-deps.sh imagemagick >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=0
differ=0
pages=0
pixels=0

# One run in a fresh folder with the input and tv3.cnf; renders every PDF it wrote into PNGs.
run() {
  local batch=$1 side=$2 input=$3 settings=$4
  shift 4
  local dir="$work/$side"
  rm -rf "$dir" && mkdir -p "$dir"
  cp "$input" "$dir/${input##*/}"
  [[ -n "$settings" ]] && cp "$settings" "$dir/tv3.cnf"
  (
    cd "$dir" || exit
    "$batch" "${input##*/}" "$@" >stdout 2>stderr
    for pdf in *.pdf; do
      [[ -f "$pdf" ]] && pdftoppm -r 72 -png "$pdf" "${pdf%.pdf}"
    done
  )
}

# The pages of both runs, or what differs; the second try, for a pair of runs on each side of a
# minute whose reports' headings differ in their time.
compare_case() {
  cases=$((cases + 1))
  local report
  for _ in 1 2; do
    report=$(compare_runs "$@")
    [[ -z "$report" ]] && break
  done
  pages=$((pages + $(find "$work/old" -name '*.png' | wc -l)))
  [[ -z "$report" ]] && return
  differ=$((differ + 1))
  echo "differs: ${1#"$root"/} settings=${2##*/} ${*:3}"
  printf '%s\n' "$report"
  pixels=$((pixels + $(printf '%s\n' "$report" | awk '/ pixels$/ { n += $(NF - 1) } END { print n + 0 }')))
}

compare_runs() {
  local input=$1 settings=$2
  shift 2
  run "$old" old "$input" "$settings" "$@"
  run "$new" new "$input" "$settings" "$@"
  local report="" list_old list_new
  list_old=$(cd "$work/old" && ls ./*.png 2>/dev/null)
  list_new=$(cd "$work/new" && ls ./*.png 2>/dev/null)
  if [[ "$list_old" != "$list_new" ]]; then
    report+="  pages: $(echo "$list_old" | wc -w) before, $(echo "$list_new" | wc -w) after"$'\n'
  fi
  for png in $list_old; do
    [[ -f "$work/new/$png" ]] || continue
    local ae
    ae=$(compare -metric AE "$work/old/$png" "$work/new/$png" null: 2>&1)
    if [[ "$ae" != "0" ]]; then
      report+="  ${png#./}: ${ae%% *} pixels"$'\n'
    fi
  done
  printf '%s' "$report"
}

printf '#TRUE#,#TRUE#,66\r\n' >"$work/on.cnf"
problems=("$root"/examples/*.pro "$root"/examples/*.csv)
if [[ "$corpus" == "--corpus" ]]; then problems+=("$root"/fuzz/corpus/fuzz_problem_file/*); fi
for problem in "${problems[@]}"; do
  [[ -f "$problem" ]] || continue
  for saw in "" "--saw-cut 0.3"; do
    for method in "--method A" "--method B" "--method A --advanced"; do
      # shellcheck disable=SC2086
      compare_case "$problem" "" $method $saw --pdf plan.pdf
      # shellcheck disable=SC2086
      compare_case "$problem" "$work/on.cnf" $method $saw --reference "Job 114 for the north wing" \
        --optimum --pdf plan.pdf
    done
  done
done
jobs=("$root"/examples/jobs/*)
if [[ "$corpus" == "--corpus" ]]; then
  # Beside the sample jobs: a few parts, each with a colour of its own, more pieces than the rack
  # holds (pieces left uncut), and runs of pieces too narrow to draw one by one.
  cat >"$work/short.json" <<'JOB'
{"format": "tresvane-job", "version": 1, "name": "Rack only", "method": "B", "saw_cut": 2,
 "trim": {"start": 5, "end": 15}, "min_offcut": 300,
 "stock": [{"length": 4000, "price": null, "on_hand": 9, "name": "Rack"},
           {"length": 2500, "price": null, "on_hand": 4, "name": ""}],
 "parts": [{"length": 1200, "quantity": 20, "name": "Rail"},
           {"length": 730.5, "quantity": 9, "name": ""},
           {"length": 12, "quantity": 400, "name": "Spacer"},
           {"length": 2410, "quantity": 5, "name": "Post"}]}
JOB
  jobs+=("$work/short.json")
fi
for job in "${jobs[@]}"; do
  for saw in "" "--saw-cut 0.3"; do
    for method in "--method A" "--method B"; do
      # shellcheck disable=SC2086
      compare_case "$job" "" $method $saw --pdf plan.pdf --labels labels.pdf --cut-list cuts.csv
    done
  done
done
echo "$cases cases, $pages pages compared, $differ cases differ, $pixels pixels differ"
[[ $differ -eq 0 ]]
