#!/usr/bin/env bash
# The cutting list window of the real program on a virtual X display, used by keys alone as a
# person would: a job opened from the command line, a part added at the end of its Parts table,
# Ctrl+Return to solve, Ctrl+S to save. Checks the title's mark of unsaved changes and that the
# saved job file holds the new part and the plan; then that --cutting-list opens an empty job.
# Last, Quit while a search runs ends the program cleanly.
# Usage: cutting_list_end_to_end.sh path/to/tresvane path/to/job.json [openbox]
#   openbox  runs the openbox window manager, and checks that the plan window opens in front of
#            the job and comes to the front again on the next Solve, the keyboard staying with
#            the job all the while
set -euo pipefail
program=$(realpath "$1")
job=$(realpath "$2")
manager_name=${3:-}
source "$(dirname "$0")/virtual_display.sh"
export XDG_CONFIG_HOME="$work/config"

if [[ "$manager_name" == openbox ]]; then
  openbox >/dev/null 2>&1 &
  manager=$!
  for _ in $(seq 100); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool get_num_desktops >/dev/null 2>&1 || fail "openbox did not start"
fi

# The window manager's order of its windows, bottom first, as decimal ids.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g' |
    while read -r -a ids; do for id in "${ids[@]}"; do printf '%d\n' "$id"; done; done
}
# The plan is in front of the job and the job has the keyboard (with a window manager only).
check_plan_in_front() {
  [[ -n "$manager" ]] || return 0
  local order
  for _ in $(seq 30); do
    order=$(stacking | grep -n -x -e "$list" -e "$plan" | cut -d: -f2 | tr '\n' ' ')
    [[ "$order" == "$list $plan " ]] && break
    sleep 0.1
  done
  [[ "$order" == "$list $plan " ]] || fail "$1: the plan window is behind the job (bottom first: $order)"
  [[ "$(xdotool getactivewindow)" == "$list" ]] || fail "$1: the job window lost the keyboard"
}

keys() { xdotool key --clearmodifiers --delay 60 "$@"; }
title() { xdotool getwindowname "$1"; }

cp "$job" "$work/order.json"
(cd "$work" && exec "$program" order.json) &
app=$!

list=$(window 'order\.json')
[[ -n "$list" ]] || fail "the cutting list window did not open"
xdotool windowfocus --sync "$list"
sleep 0.5
[[ "$(title "$list")" == *"order.json – Tresvane cutting list" ]] || fail "the title is '$(title "$list")'"

# The focus is in the first cell of the Parts table: to the empty row at its end, a new part.
keys ctrl+End Home
type_text "Extra post"; keys Tab; type_text 2990; keys Tab; type_text 3; keys Return
sleep 0.3
[[ "$(title "$list")" == *"order.json* –"* ]] || fail "no mark of unsaved changes: '$(title "$list")'"

keys ctrl+Return
plan=$(window '^Plan of ')
[[ -n "$plan" ]] || fail "the plan did not show"
check_plan_in_front "the first Solve"
# A person waits for the verdict, then saves; the plan is saved once the search has ended.
for _ in $(seq 60); do
  sleep 1
  xdotool windowfocus --sync "$list" 2>/dev/null || true
  keys ctrl+s
  sleep 0.5
  grep -q '"result"' "$work/order.json" && break
done
grep -q '"result"' "$work/order.json" || fail "the saved job holds no plan"
[[ "$(title "$list")" != *"json*"* ]] || fail "still marked unsaved after Ctrl+S: '$(title "$list")'"

python3 - "$work/order.json" <<'PY' || fail "the saved job is not what was typed and solved"
import json, sys
document = json.load(open(sys.argv[1]))
extra = document["parts"][-1]
assert extra == {"length": 2990, "quantity": 3, "name": "Extra post"}, extra
result = document["result"]
assert result["status"] in ("proven", "best found"), result["status"]
cut = [0] * len(document["parts"])
for step in result["steps"]:
    for piece in step["pieces"]:
        cut[piece["part"]] += piece["count"] * step["bars"]
assert cut == [p["quantity"] for p in document["parts"]], cut
PY

# The job brought to the front, and solved again: the plan comes to the front again.
if [[ -n "$manager" ]]; then
  xdotool windowactivate --sync "$list"
  sleep 0.5
  order=$(stacking | grep -n -x -e "$list" -e "$plan" | cut -d: -f2 | tr '\n' ' ')
  [[ "$order" == "$plan $list " ]] || fail "the job did not come to the front ($order)"
  keys ctrl+Return
  sleep 1
  check_plan_in_front "the second Solve"
fi

# An empty job from the command line.
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
(cd "$work" && exec "$program" --cutting-list) &
app=$!
empty=$(window '^Untitled job')
[[ -n "$empty" ]] || fail "tresvane --cutting-list opened no empty job"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true

# Quit while a search runs: the search is stopped and the program ends cleanly.
python3 - "$work/hard.json" <<'PY'
import json, random, sys
random.seed(5)
parts = [{"length": l, "quantity": random.choice([1, 1, 1, 2, 3]), "name": ""}
         for l in random.sample(range(20, 800), 500)]
json.dump({"format": "tresvane-job", "version": 1, "name": "Hard", "method": "B", "saw_cut": 0,
           "trim": {"start": 0, "end": 0}, "min_offcut": 0, "time_limit": 600,
           "stock": [{"length": 1000, "price": None, "on_hand": None, "name": ""}],
           "parts": parts}, open(sys.argv[1], "w"))
PY
(cd "$work" && exec "$program" hard.json) &
app=$!
hard=$(window 'hard\.json')
[[ -n "$hard" ]] || fail "the hard job did not open"
xdotool windowfocus --sync "$hard"
sleep 0.5
keys ctrl+Return
window '^Plan of ' >/dev/null
sleep 0.5
[[ "$(title "$hard")" != *"json*"* ]] || fail "the hard job's search ended before Quit"
xdotool windowfocus --sync "$hard" 2>/dev/null || true
keys ctrl+q
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end while its search ran"
status=0
wait "$app" || status=$?
app=
[[ "$status" == 0 ]] || fail "the program ended with status $status while its search ran"
echo "ok"
