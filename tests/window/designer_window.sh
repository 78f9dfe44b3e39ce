#!/usr/bin/env bash
# One round of the designer in a real window on a virtual display: place a list from the
# toolbox, drag its bottom handle (it snaps to whole rows), set a property in the panel, save,
# run it with F5 and come back, close; then the saved form is read back headless.
# Arguments: the formhost program, and a folder for the output.
set -euo pipefail
formhost=$1
out=$2
mkdir -p "$out"
form="$out/designed.form"
rm -f "$form"

source "$(dirname "$0")/virtual_display.sh"
start_virtual_display "$out/display"

"$formhost" design "$form" >"$out/design.out" 2>&1 &
program=$!
window=$(find_window "formhost design")
# The toolbox lists Slidewell.Glidestrip, then Songdeck.Tunelane; the form starts below it.
act xdotool mousemove --window "$window" 220 15 click 1
act xdotool mousemove --window "$window" 20 50 mousedown 1
act xdotool mousemove --window "$window" 240 220 mouseup 1
wait_for_title "$window" 'designed.form \*'
# The bottom handle, dragged up: the list keeps to whole rows.
act xdotool mousemove --window "$window" 129 210 mousedown 1
act xdotool mousemove --window "$window" 129 160 mouseup 1
# BorderStyle in the panel, by name.
act xdotool mousemove --window "$window" 500 191 click 1
for _ in $(seq 8); do act xdotool key BackSpace; done
act xdotool type bsFixedSingle
act xdotool key Return
act xdotool key ctrl+s
wait_for_title "$window" '^designed.form - '
act xdotool key F5
act xdotool key F5
kill -TERM "$program"
wait "$program"
cat "$out/design.out"

cat >"$out/check.script" <<'SCRIPT'
loadform "designed.form" run
get Tunelane1.BorderStyle
get Tunelane1.VisibleItemCount
SCRIPT
"$formhost" script "$out/check.script"
