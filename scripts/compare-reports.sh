#!/bin/bash
# Compares the reports of two builds, byte for byte but for the date and the time in the heading:
# every sample problem of examples/ with Method A and B, plain and Advanced, with and without the
# waste summary, and every input of the whole-Find fuzz corpus.
#   scripts/compare-reports.sh BEFORE_BUILD BEFORE_SOURCES AFTER_BUILD
# prints each report that differs and ends with the count of reports compared and differing.
set -euo pipefail
before=$(realpath "$1") before_src=$(realpath "$2") after=$(realpath "$3")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The heading's date and time change from run to run.
mask() { sed -E 's/[0-9]{2}-[A-Z][a-z]{2}(-[0-9]{4})?/DATE/; s/[0-9]{2}:[0-9]{2}( [AP]M)?/TIME/' "$1"; }

for side in before after; do
  build=${!side}
  mkdir -p "$work/$side/examples" "$work/$side/corpus" "$work/$side/run"
  for file in "$root"/examples/*; do
    # Only the problem files; the sample jobs (examples/jobs/) are no problem files.
    [ -f "$file" ] || continue
    for summary in FALSE TRUE; do
      for method in A B; do
        for advanced in "" --advanced; do
          (cd "$work/$side/run" && rm -f last.sol &&
            printf '#%s#,#TRUE#,66\r\n' "$summary" > tv3.cnf &&
            "$build/src/app/tresvane-batch" "$file" --method $method $advanced \
              --reference "compare" > /dev/null 2>&1 || true
            name="$(basename "$file")-$summary-$method${advanced:+-advanced}"
            [ -f last.sol ] && cp last.sol "$work/$side/examples/$name" || true)
        done
      done
    done
  done
  src=$([ "$side" = before ] && echo "$before_src" || echo "$root")
  libraries=()
  for layer in app/libtresvane_batch headless/libtresvane_headless files/libtresvane_files \
    solver/libtresvane_solver report/libtresvane_report model/libtresvane_model; do
    [ -f "$build/src/$layer.a" ] && libraries+=("$build/src/$layer.a")
  done
  clang++ -std=c++20 -O1 -I"$src/src" -I"$src/fuzz" -o "$work/$side/corpus_reports" \
    "$root/scripts/compare-reports/corpus_reports.cpp" "${libraries[@]}"
  (cd "$work/$side/run" && "$work/$side/corpus_reports" "$work/$side/corpus" \
    "$root"/fuzz/corpus/fuzz_find_solution/*)
done

compared=0 differing=0
for report in "$work"/before/examples/* "$work"/before/corpus/*; do
  other="$work/after/${report#"$work"/before/}"
  compared=$((compared + 1))
  if [ ! -f "$other" ] || ! cmp -s <(mask "$report") <(mask "$other"); then
    differing=$((differing + 1))
    echo "== ${report#"$work"/before/}"
    if [ -f "$other" ]; then diff <(mask "$report") <(mask "$other") || true; else echo "missing after"; fi
  fi
done
only_after=$(cd "$work/after" && find examples corpus -type f | while read -r f; do
  [ -f "$work/before/$f" ] || echo "$f"; done | wc -l)
echo "reports compared: $compared, differing: $differing, only after: $only_after"
