#!/usr/bin/env bash
# A job of three materials made in the cutting list window of the real program on a virtual X
# display, by keys alone as a person would: an empty job's parts and stock typed, a second and a
# third material added by Ctrl+T and named, each with its own rows, the first renamed from the
# list; Ctrl+Return solves every material, Ctrl+S saves through the Save As dialog. Checks that
# the saved job file holds every material's rows and a plan of each that cuts all its pieces,
# then that the job opens again with its plan and nothing to save.
# Usage: cutting_list_materials_end_to_end.sh path/to/tresvane
set -euo pipefail
program=$(realpath "$1")
source "$(dirname "$0")/virtual_display.sh"
export XDG_CONFIG_HOME="$work/config"

keys() { xdotool key --clearmodifiers --delay 60 "$@"; }
title() { xdotool getwindowname "$1"; }
row() {
  type_text "$1"; keys Tab; type_text "$2"; keys Tab; type_text "$3"; keys Return
  sleep 0.2
}

(cd "$work" && exec "$program" --cutting-list) &
app=$!
list=$(window '^Untitled job')
[[ -n "$list" ]] || fail "the cutting list window did not open"
xdotool windowfocus --sync "$list"
sleep 0.5

# The first material: its parts (the keyboard starts there), then its stock.
row "Head" 1450 6
keys alt+o
row "6.5 m" 6500 41.5
# A second material, named as it is added; the keyboard goes back to the stock.
keys ctrl+t; sleep 0.3; type_text "Sash 70 white"; keys Return; sleep 0.3
row "6.5 m" 6500 38.2
keys alt+p
row "Sash rail" 1380 8
# A third, from the parts.
keys ctrl+t; sleep 0.3; type_text "Steel 30x20"; keys Return; sleep 0.3
row "Reinforcement" 1300 10
keys alt+o
row "6 m" 6000 12.5
# Back to the first, which took the name "Material 1", renamed from the list.
keys ctrl+Page_Up ctrl+Page_Up alt+l F2 ctrl+a
type_text "Frame 70 white"; keys Return; sleep 0.3
keys alt+n; type_text "Order 114"; keys Tab
sleep 0.3

keys ctrl+Return
plan=$(window '^Plan of ')
[[ -n "$plan" ]] || fail "the plan did not show"
xdotool windowfocus --sync "$list" 2>/dev/null || true
sleep 1
keys ctrl+s
dialog=$(window '^Save the job')
[[ -n "$dialog" ]] || fail "Ctrl+S of a new job did not ask where to save it"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
keys ctrl+a; type_text "$work/order.json"; keys Return
for _ in $(seq 60); do
  grep -q '"result"' "$work/order.json" 2>/dev/null && break
  sleep 1
  xdotool windowfocus --sync "$list" 2>/dev/null || true
  keys ctrl+s
done
grep -q '"result"' "$work/order.json" || fail "the saved job holds no plan"
[[ "$(title "$list")" == "Order 114 — order.json – Tresvane cutting list" ]] ||
  fail "the title is '$(title "$list")'"

python3 - "$work/order.json" <<'PY' || fail "the saved job is not what was typed and solved"
import json, sys
document = json.load(open(sys.argv[1]))
assert document["version"] == 2, document["version"]
assert document["name"] == "Order 114", document["name"]
materials = document["materials"]
rows = [(m["name"], [(s["name"], s["length"], s["price"]) for s in m["stock"]],
         [(p["name"], p["length"], p["quantity"]) for p in m["parts"]]) for m in materials]
assert rows == [
    ("Frame 70 white", [("6.5 m", 6500, 41.5)], [("Head", 1450, 6)]),
    ("Sash 70 white", [("6.5 m", 6500, 38.2)], [("Sash rail", 1380, 8)]),
    ("Steel 30x20", [("6 m", 6000, 12.5)], [("Reinforcement", 1300, 10)]),
], rows
results = document["result"]["materials"]
assert len(results) == 3, len(results)
for material, result in zip(materials, results):
    cut = [0] * len(material["parts"])
    for step in result["steps"]:
        for piece in step["pieces"]:
            cut[piece["part"]] += piece["count"] * step["bars"]
    assert cut == [p["quantity"] for p in material["parts"]], (material["name"], cut)
PY

# Opened again: every material with its plan, nothing to save.
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
(cd "$work" && exec "$program" order.json) &
app=$!
again=$(window 'order\.json')
[[ -n "$again" ]] || fail "the saved job did not open"
window '^Plan of ' >/dev/null || fail "the saved job opened without its plan"
[[ "$(title "$again")" != *"json*"* ]] || fail "the job opened unsaved: '$(title "$again")'"
echo "ok"
