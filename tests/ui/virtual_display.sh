# Sourced by the runs of the real program on a virtual X display: a work folder, a display that
# Xvfb picks and names, cleaning up on exit, and the helpers that find windows and send keys.
# The caller sets `app` (and `manager`) to the processes it starts, so that they end with it.
# The program shows its windows on the virtual display, whatever platform the other tests use.
unset QT_QPA_PLATFORM

work=$(mktemp -d)
xvfb=
app=
manager=
cleanup() {
  [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
  [[ -n "$manager" ]] && kill "$manager" 2>/dev/null || true
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Xvfb picks a free display and names it.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null || fail "no virtual display"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A search fails when a window it looks at goes away meanwhile (a window manager's come and go
# as it starts), so it is tried again until the window shows.
window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
}
type_text() { xdotool type --delay 40 "$1"; }
