#!/usr/bin/env bash
# The demonstration in a real window on a virtual display: a click on a row selects it, Down
# moves on, the wheel scrolls the list, Tab moves the focus on, and a window shrunk to one pixel
# and grown again still works. Arguments: the formhost program, and where to put its output.
set -euo pipefail
formhost=$1
out=$2
# The server picks a free display number and writes it out once it is ready.
number_file="$out.display"
rm -f "$number_file"
Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp >"$number_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$number_file")"

"$formhost" demo >"$out" 2>&1 &
program=$!
window=$(timeout 20 xdotool search --sync --name "formhost demo" | head -1)
act() { "$@"; sleep 0.4; }
# The list stands at (20, 20) pixels with a two-pixel border; its rows are 16 pixels high.
act xdotool mousemove --window "$window" 60 62 click 1
act xdotool key Down
act xdotool click 4
act xdotool key Tab
act xdotool windowsize "$window" 1 1
act xdotool windowsize "$window" 400 300
act xdotool mousemove --window "$window" 60 30 click 1
kill -TERM "$program"
wait "$program"
cat "$out"
