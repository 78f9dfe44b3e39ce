#!/usr/bin/env bash
# The window's size in pixels follows the density asked for: the demonstration's window at the
# usual 96 dots per inch, then with FORMHOST_SCALE=2, then on a display whose X resources say
# Xft.dpi: 192. Prints the sizes. Arguments: the formhost program, and where to put its output.
set -euo pipefail
formhost=$1
out=$2
source "$(dirname "$0")/virtual_display.sh"
start_virtual_display "$out.display"

# The demonstration's window size in pixels, as WIDTHxHEIGHT.
window_size() {
  "$formhost" demo >"$out.log" 2>&1 &
  local program=$!
  local window
  window=$(find_window "formhost demo")
  sleep 0.4
  xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p'
  kill -TERM "$program"
  wait "$program" || true
}

usual=$(window_size)
scaled=$(FORMHOST_SCALE=2 window_size)
echo "Xft.dpi: 192" | xrdb -merge
dense=$(window_size)
double() { local w=${1%x*} h=${1#*x}; echo "$((w * 2))x$((h * 2))"; }
echo "usual $usual FORMHOST_SCALE=2 $scaled Xft.dpi 192 $dense"
if [ "$scaled" = "$(double "$usual")" ]; then echo "FORMHOST_SCALE=2 doubles the window"; fi
if [ "$dense" = "$(double "$usual")" ]; then echo "Xft.dpi: 192 doubles the window"; fi
