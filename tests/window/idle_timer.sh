#!/usr/bin/env bash
# A window whose form has a 30 ms timer that changes nothing uses under 1 % of a core: the
# process's CPU time over ten seconds, once the window is up, stays under a tenth of a second.
# Arguments: the idle_timer program, and where to put its output.
set -euo pipefail
program=$1
out=$2
source "$(dirname "$0")/virtual_display.sh"
start_virtual_display "$out.display"

"$program" >"$out" 2>&1 &
pid=$!
find_window "idle timer" >/dev/null
sleep 1
# utime and stime, fields 14 and 15 of /proc/PID/stat, in clock ticks; the name in field 2 has
# no spaces here.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(cpu_ticks)
sleep 10
after=$(cpu_ticks)
kill -TERM "$pid"
wait "$pid" || true
hertz=$(getconf CLK_TCK)
used=$((after - before))
echo "cpu ticks over 10 s: $used at $hertz a second"
grep -q "ticks 300" "$out" || { echo "the timer did not run:"; cat "$out"; exit 1; }
# Under 1 % of one core over 10 s: less than a tenth of a second.
if [ $((used * 10)) -ge "$hertz" ]; then
  echo "the idle window used $used ticks (1 % is $((hertz / 10)))"
  exit 1
fi
echo "idle"
