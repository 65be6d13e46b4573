#!/usr/bin/env bash
# The rack window of the real program on a virtual X display, used by keys alone: opened by
# --rack-window on a rack of the run's own, a piece added through the dialog, a piece found by
# its id as a scanner types it and taken off the rack with a reason. The rack's command line
# checks what the window wrote.
# Usage: rack_window_end_to_end.sh path/to/tresvane path/to/tresvane-rack
set -euo pipefail
program=$(realpath "$1")
rack_program=$(realpath "$2")
source "$(dirname "$0")/virtual_display.sh"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
rack="$work/rack.sqlite"
"$rack_program" --rack "$rack" add "Frame 70" 2400 --count 2 --location "Shelf 3" >/dev/null

keys() { xdotool key --clearmodifiers --delay 60 "$@"; }
"$program" --rack-window "$rack" &
app=$!
win=$(window '^Stock rack')
[[ -n "$win" ]] || fail "the rack window did not open"
xdotool windowfocus --sync "$win"
sleep 0.5

# Ctrl+N: the dialog opens in Length, with the rack's one material chosen.
keys ctrl+n
add=$(window '^Add to the rack$')
[[ -n "$add" ]] || fail "the add dialog did not open"
xdotool windowfocus --sync "$add"
type_text 1180.5; keys Tab; type_text 3; keys Tab; type_text 2.50; keys Tab; type_text "Bin 2"
keys Return
sleep 0.5
listed() { "$rack_program" --rack "$rack" list --json; }
for _ in $(seq 30); do [[ "$(listed)" == *R000005* ]] && break; sleep 0.2; done
python3 - "$(listed)" <<'PY' || fail "the pieces added are not what was typed"
import json, sys
pieces = json.loads(sys.argv[1])["pieces"]
added = [p for p in pieces if p["location"] == "Bin 2"]
assert [p["id"] for p in added] == ["R000003", "R000004", "R000005"], added
assert all(p["material"] == "Frame 70" and p["length"] == 1180.5 and p["price"] == 2.5
           for p in added), added
PY

# A scanner types the id and Enter into the find box (Ctrl+F), then Delete asks why.
xdotool windowfocus --sync "$win"
keys ctrl+f
type_text r000002; keys Return
sleep 0.3
# The Rack menu's Remove…, by its keys.
keys alt+r r
reason=$(window '^Take off the rack$')
[[ -n "$reason" ]] || fail "Remove did not ask why"
xdotool windowfocus --sync "$reason"
type_text "bent"; keys Return
for _ in $(seq 30); do [[ "$(listed)" != *R000002* ]] && break; sleep 0.2; done
[[ "$(listed)" != *R000002* ]] || fail "the piece found is still on the rack"
[[ "$(listed)" == *R000001* ]] || fail "another piece left the rack"
"$rack_program" --rack "$rack" history --json | grep -q '"bent"' ||
  fail "the journal holds no reason"
echo "the rack window added, found and removed by keys"
