#!/usr/bin/env bash
# Runs the program on a virtual X display and saves a picture of every window into docs/images/:
# the start window, the main window empty, with a solved problem and with its configuration
# panel, the guidelines window, the report window with the solved problem and with the sample
# window-frames.csv; then the report of the solved problem as the editor shows it, the cutting
# list window with the sample job solved and its plan window, and the solved problem once more on
# a screen of twice the density (QT_SCALE_FACTOR=2); last the first page of the sample job's cut
# list and its first sheet of labels, at print size.
# Usage: scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh imagemagick

build=build/screenshots
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRESVANE_TESTS=OFF \
  -DTRESVANE_BENCH=OFF >/dev/null
cmake --build "$build" --target tresvane tresvane-batch

out="$root/docs/images"
mkdir -p "$out"
work=$(mktemp -d)
app=
cleanup() {
  [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
  [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true
  [[ -n "${app2:-}" ]] && kill "$app2" 2>/dev/null || true
  [[ -n "${xvfb2:-}" ]] && kill "$xvfb2" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and names it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# The window whose title matches, once it is visible.
window() { xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
shoot() { sleep 0.5; import -window "$1" "$out/$2.png"; echo "saved docs/images/$2.png"; }
keys() { xdotool key --clearmodifiers --delay 30 "$@"; }
type_text() { xdotool type --delay 30 "$1"; }
tabs() { for _ in $(seq "$1"); do keys Tab; done; }

(cd "$work" && exec "$root/$build/src/app/tresvane") &
app=$!

start=$(window '^Form1$')
xdotool windowfocus --sync "$start"
shoot "$start" start-window
keys alt+s

main=$(window '^ $')
xdotool windowfocus --sync "$main"
shoot "$main" main-window

# The worked example: one standard length 6 at 20, 11 pieces each of 4.3 and 1.65.
type_text 6; keys Tab; type_text 20
tabs 11; type_text 4.3; keys Tab; type_text 11; keys Tab; type_text 1.65; keys Tab; type_text 11
keys alt+f
sleep 1
shoot "$main" main-window-solved

keys alt+c
shoot "$main" main-window-configuration
keys alt+o

xdotool mousemove --window "$main" 290 156 click 1
guidelines=$(window '^Form3$')
shoot "$guidelines" guidelines-window

# View & Print: the report window with the plan of the worked example.
xdotool windowfocus --sync "$main"
keys alt+v
report=$(window '^Cutting plan and report$')
xdotool windowsize --sync "$report" 760 520
xdotool windowfocus --sync "$report"
shoot "$report" report-window
keys alt+e

# The report of the worked example, in the editor's fixed-width face. ImageMagick reads % and \
# in a label as escapes.
report_text=$(tr -d '\r' <"$work/last.sol" | sed -e 's/\\/\\\\/g' -e 's/%/%%/g')
convert -background white -fill black \
  -font /usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf -pointsize 13 \
  label:"$report_text" -bordercolor white -border 16 "$out/report.png"
echo "saved docs/images/report.png"

# The sample window-frames.csv, loaded from a copy in the working folder and solved.
cp examples/window-frames.csv "$work/"
xdotool windowfocus --sync "$main"
keys alt+l
sleep 1.5  # the dialog takes the keys
type_text "$work/window-frames.csv"; keys Return
sleep 1
xdotool windowfocus --sync "$main"
keys alt+f
sleep 1
keys alt+v
report=$(window '^Cutting plan and report$')
xdotool windowsize --sync "$report" 760 640
xdotool windowfocus --sync "$report"
shoot "$report" report-window-frames
keys alt+u
shoot "$report" report-window-cut-list
keys alt+e

# The cutting list window with the sample job of twenty parts, solved, and its plan window.
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
cp examples/jobs/window-job.json "$work/"
(cd "$work" && XDG_CONFIG_HOME="$work/config" exec "$root/$build/src/app/tresvane" window-job.json) &
app=$!
list=$(window 'window-job\.json')
xdotool windowsize --sync "$list" 1024 720
xdotool windowfocus --sync "$list"
keys ctrl+Return
plan=$(window '^Plan of ')
sleep 3
xdotool windowsize --sync "$plan" 860 720
shoot "$plan" cutting-list-plan
# The plan window opens in front of the job; put it away to see the job's window whole.
xdotool windowunmap --sync "$plan"
shoot "$list" cutting-list-window

# The worked example once more, on a screen of twice the density: Qt scales the whole window.
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
mkdir -p "$work/scale2"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display2" >/dev/null 2>&1 &
xvfb2=$!
for _ in $(seq 100); do [[ -s "$work/display2" ]] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display2")"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$work/scale2" && QT_SCALE_FACTOR=2 exec "$root/$build/src/app/tresvane") &
app2=$!
start=$(window '^Form1$')
xdotool windowfocus --sync "$start"
keys alt+s
main=$(window '^ $')
xdotool windowfocus --sync "$main"
type_text 6; keys Tab; type_text 20
tabs 11; type_text 4.3; keys Tab; type_text 11; keys Tab; type_text 1.65; keys Tab; type_text 11
keys alt+f
sleep 1
shoot "$main" main-window-scale2

# The sample job's cut list pages follow its plan's; its labels on A4 sheets of 3 x 8.
(cd "$work" && "$root/$build/src/app/tresvane-batch" "$root/examples/jobs/window-job.json" \
  --time-limit 3600 --pdf job.pdf --labels labels.pdf >/dev/null)
pages=$(pdfinfo "$work/job.pdf" | awk '/^Pages:/ {print $2}')
for p in $(seq "$pages"); do
  if pdftotext -f "$p" -l "$p" "$work/job.pdf" - | head -n 1 | grep -qx 'Cut list'; then
    pdftoppm -r 100 -png -f "$p" -l "$p" -singlefile "$work/job.pdf" "$out/cut-list"
    echo "saved docs/images/cut-list.png"
    break
  fi
done
pdftoppm -r 100 -png -f 1 -l 1 -singlefile "$work/labels.pdf" "$out/labels-a4"
echo "saved docs/images/labels-a4.png"
