#!/usr/bin/env bash
# Runs the native window's input test on a virtual X display of its own, through the launcher
# that runs Windows programs (Wine). A Wine prefix whose desktop is still starting may refuse the
# first window: the test starts again, up to three times, when it could not open one (exit 2).
#   wine_window_input.sh WORK_FOLDER PROGRAM [LAUNCHER...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
work="$1"
program="$2"
shift 2
launcher=("$@")
rm -rf "$work"
mkdir -p "$work"

# Xvfb picks a free display number and reports it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"

status=0
for _attempt in 1 2 3; do
  status=0
  "${launcher[@]}" "$program" || status=$?
  [ "$status" -ne 2 ] && break
  sleep 1
done
exit "$status"
