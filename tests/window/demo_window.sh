#!/usr/bin/env bash
# The demonstration in a real window on a virtual display: a click on a row selects it, Down
# moves on, the wheel scrolls the list, Tab moves the focus on, and a window shrunk to one pixel
# and grown again still works. Arguments: the formhost program, and where to put its output.
set -euo pipefail
formhost=$1
out=$2
source "$(dirname "$0")/virtual_display.sh"
start_virtual_display "$out.display"

"$formhost" demo >"$out" 2>&1 &
program=$!
window=$(find_window "formhost demo")
# The list stands at (20, 20) pixels with a two-pixel border; its rows are 16 pixels high.
act_and_expect "$out" 'Songs.Text = "Copper Rain"' xdotool mousemove --window "$window" 60 62 click 1
act_and_expect "$out" 'event Songs.KeyUp' xdotool key Down
act_and_expect "$out" '(scrolled)' xdotool click 4
act xdotool key Tab
act xdotool windowsize "$window" 1 1
act xdotool windowsize "$window" 400 300
act_and_expect "$out" 'Songs.Text = "Morning Tide"' xdotool mousemove --window "$window" 60 30 click 1
kill -TERM "$program"
wait "$program"
cat "$out"
