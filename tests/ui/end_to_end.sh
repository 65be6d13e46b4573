#!/usr/bin/env bash
# The real program on a virtual X display, used as a person would: Start, type a problem, switch
# on the waste summary and the reference in the configuration panel, Alt+F, answer the reference
# box, View & Print, the report window's text editor (a stand-in) and Save as PDF, Exit. Checks
# last.sol, the page files, the PDF, tv3.cnf and last.pro, and where the windows stand on the screen.
# Usage: end_to_end.sh path/to/tresvane [openbox]
#   openbox  runs the openbox window manager on the display, which places and frames the windows
set -euo pipefail
program=$(realpath "$1")
manager_name=${2:-}
source "$(dirname "$0")/virtual_display.sh"

if [[ "$manager_name" == openbox ]]; then
  openbox >/dev/null 2>&1 &
  manager=$!
  # A window manager of the desktop standards names its desktops once it runs.
  for _ in $(seq 100); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool get_num_desktops >/dev/null 2>&1 || fail "openbox did not start"
fi

# The stand-in editor notes what it was asked to open.
cat >"$work/editor.sh" <<'SH'
#!/bin/sh
printf '%s' "$1" > "$(dirname "$0")/opened.txt"
SH
chmod +x "$work/editor.sh"

focus() { xdotool windowfocus --sync "$1"; sleep 0.3; }
keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
tabs() { for _ in $(seq "$1"); do keys Tab; done; }
wait_for_file() {
  for _ in $(seq 100); do [[ -e "$1" ]] && return 0; sleep 0.1; done
  fail "$1 was not written"
}
# A file's lines without their CR LF ends.
lines() { tr -d '\r' <"$1"; }
# "X Y WIDTH HEIGHT" of a window's client area on the screen.
geometry() {
  xdotool getwindowgeometry --shell "$1" | sed -n 's/^[XYWIDTHEG]*=//p' | tr '\n' ' '
}

(cd "$work" && exec env TRESVANE_EDITOR="$work/editor.sh" "$program") &
app=$!

start=$(window '^Form1$')
[[ -n "$start" ]] || fail "the start window did not open"
focus "$start"
read -r sx sy sw sh <<<"$(geometry "$start")"
[[ "$sw $sh" == "637 456" ]] || fail "the start window is $sw x $sh"
keys Return  # Start has the focus
main=$(window '^ $')
[[ -n "$main" ]] || fail "the main window did not open"
# Centred on the start window (to the pixel that halving loses), inside the screen.
read -r mx my mw mh <<<"$(geometry "$main")"
[[ "$mw $mh" == "638 480" ]] || fail "the main window is $mw x $mh"
dx=$((2 * mx + mw - 2 * sx - sw)) dy=$((2 * my + mh - 2 * sy - sh))
if ((sx + sw / 2 - mw / 2 >= 0 && sy + sh / 2 - mh / 2 >= 0)); then
  ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) ||
    fail "the main window at $mx,$my is not centred on the start window at $sx,$sy"
fi
((mx >= 0 && my >= 0 && mx + mw <= 1600 && my + mh <= 1200)) ||
  fail "the main window at $mx,$my runs off the screen"
wait_for_file "$work/readme.txt"
wait_for_file "$work/tv30-404.txt"
focus "$main"

# One standard length 6 at 20; 11 pieces each of 4.3 and 1.65. The focus starts in the first
# length; eleven Tabs lead from the first price to the first cutting length.
# Alt+O types nothing into the price while the panel with its Ok is hidden.
type_text 6; keys Tab; type_text 20; keys alt+o
tabs 11; type_text 4.3; keys Tab; type_text 11; keys Tab; type_text 1.65; keys Tab; type_text 11

# Configure, tick "Waste Summary" and "Reference" (their places in the panel), Ok.
# A button pressed by its key fires a moment later; the waits leave it time on a busy machine.
keys alt+c
sleep 1
xdotool mousemove --window "$main" 540 304 click 1
xdotool mousemove --window "$main" 530 344 click 1
sleep 0.3
keys alt+o
for _ in $(seq 100); do [[ "$(cat "$work/tv3.cnf")" == $'#TRUE#,#TRUE#,66\r' ]] && break; sleep 0.1; done
[[ "$(cat "$work/tv3.cnf")" == $'#TRUE#,#TRUE#,66\r' ]] || fail "tv3.cnf: $(cat -A "$work/tv3.cnf")"

keys alt+f
reference=$(window '^Reference$')
[[ -n "$reference" ]] || fail "the reference box did not open"
focus "$reference"
# 1725, 2575 twips from the main window's client area: the box's frame there, its client area
# within the frame that a window manager draws.
read -r rx ry _ _ <<<"$(geometry "$reference")"
if [[ -z "$manager" ]]; then
  [[ "$((rx - mx)),$((ry - my))" == "115,172" ]] || fail "the reference box stands at $rx,$ry"
else
  ((rx - mx >= 115 && rx - mx <= 135 && ry - my >= 172 && ry - my <= 222)) ||
    fail "the reference box stands at $rx,$ry, the main window at $mx,$my"
fi
type_text "U channel Aluminium."
keys Return
wait_for_file "$work/last.sol"
sleep 1

cat >"$work/expected.sol" <<'SOL'
STANDARD LENGTHS    CUTTING DETAILS                WASTE SUMMARY                   DD-MMM-YYYY
----------------    ---------------                -------------                      HH:MM XM

Length  Quantity    Num. x Length                  No.  Material     Total     Money     Total
   (Price)(Total)                                  [x]     Waste     Waste     Waste     Waste
----------------    ---------------------------    -------------------------------------------
      6       11       1 x    4.3    1 x   1.65     11      0.05      0.55      0.17      1.87
   (20.00)(   11)
----------------    ---------------------------    -------------------------------------------
Method Used    => A                                 11                0.55                1.87
Total  Cost    =>          220.00
----------------           ======                  Waste Material = 0.83 %      Money = 0.85 %

Reference      =>   U channel Aluminium.
SOL
# The date and the time are those of the run.
lines "$work/last.sol" |
  sed -E '1s/[0-9]{2}-[A-Z][a-z]{2}-[0-9]{4}$/DD-MMM-YYYY/; 2s/[0-9]{2}:[0-9]{2} [AP]M$/HH:MM XM/' \
    >"$work/got.sol"
diff "$work/expected.sol" "$work/got.sol" || fail "last.sol differs"
[[ $(grep -c $'\r$' "$work/last.sol") == 14 ]] || fail "last.sol lines do not end in CR LF"

# View & Print: the 94 columns in two pages of 66 and the report window; from there the editor
# on last.sol, and a PDF of the plan and the report saved where the dialog suggests.
focus "$main"
keys alt+v
report=$(window '^Cutting plan and report$')
[[ -n "$report" ]] || fail "no report window"
focus "$report"
keys alt+t
wait_for_file "$work/opened.txt"
[[ "$(cat "$work/opened.txt")" == "$work/last.sol" ]] || fail "editor got $(cat "$work/opened.txt")"
[[ -e "$work/page1" && -e "$work/page2" && ! -e "$work/page3" ]] || fail "page files: $(ls "$work")"
diff <(lines "$work/last.sol" | cut -c1-66) <(lines "$work/page1") || fail "page1 differs"
diff <(lines "$work/last.sol" | cut -c67-132) <(lines "$work/page2") || fail "page2 differs"
focus "$report"
keys alt+d
sleep 1
keys Return
wait_for_file "$work/cutting-plan.pdf"
pdftotext "$work/cutting-plan.pdf" - | grep -q "Standard length 6 at 20.00: 11 bars to buy" ||
  fail "cutting-plan.pdf lacks the plan"

# Exit writes last.pro and ends the program; the report window, still open, goes with it.
focus "$main"
keys alt+x
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end after Exit"
wait "$app" || fail "the program ended with an error"
app=
[[ "$(lines "$work/last.pro")" == $'6,20\n , \n4.3,11\n1.65,11' ]] ||
  fail "last.pro: $(cat -A "$work/last.pro")"
echo "end-to-end run passed"
