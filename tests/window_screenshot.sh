#!/usr/bin/env bash
# Shows the demonstration form in formhost's window on a virtual X display, takes a screenshot of
# the display and checks that the window shows the form as formhost paints it without a window:
# every colour the headless picture has (its rows, highlight and text included) is on the screen
# at least as often, but for what the focus mark covers.
#   window_screenshot.sh WORK_FOLDER FORMHOST DEMO_SCRIPT [LAUNCHER...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
work="$1"
formhost="$2"
demo="$3"
shift 3
launcher=("$@")
rm -rf "$work"
mkdir -p "$work"

# The headless picture: the demonstration script, then a render of the form it built.
cp "$demo" "$work/reference.script"
# The skin the demonstration wears stands beside it.
cp -r "$(dirname "$demo")/skin" "$work/"
printf '\nrender "%s"\n' "$work/reference.png" >>"$work/reference.script"
"${launcher[@]}" "$formhost" script "$work/reference.script" >/dev/null

# A display of its own; Xvfb picks a free number and reports it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
shown=""
cleanup() {
  [ -n "$shown" ] && kill "$shown" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"

# The window appears once the script has run; then it is given a moment to paint. A Wine prefix
# whose desktop is still starting may refuse the first window ("Invalid window handle"): the
# demonstration is started again, up to three times.
appeared=""
for _attempt in 1 2 3; do
  "${launcher[@]}" "$formhost" demo >"$work/demo.log" 2>&1 &
  shown=$!
  for _ in $(seq 300); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"formhost demo"'; then
      appeared=yes
      break
    fi
    kill -0 "$shown" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$appeared" ] && break
  sleep 1
done
if [ -z "$appeared" ]; then
  cat "$work/demo.log" >&2
  exit 1
fi
sleep 2
import -window root "$work/screen.png"

# Colour counts, "count colour" a line, for the colours covering more than 20 pixels.
colours() {
  convert "$1" -format %c histogram:info:- |
    awk '{ count = $1; sub(":", "", count)
           for (i = 2; i <= NF; ++i) if ($i ~ /^#/) { if (count > 20) print count, $i; break } }'
}
colours "$work/reference.png" >"$work/reference.colours"
colours "$work/screen.png" >"$work/screen.colours"
# The window draws the focus mark round the focused control, which the headless picture lacks:
# a dotted ring, at most one dot in two round the whole form, may cover colours of the form.
read -r width height < <(identify -format '%w %h\n' "$work/reference.png")
allowance=$((width + height + 2))
missing=$(awk -v allowance="$allowance" \
  'NR == FNR { on_screen[$2] = $1; next }
   (on_screen[$2] + 0) < $1 { short += $1 - on_screen[$2]
                              lines = lines $2 " in the form " $1 " on the screen " (on_screen[$2] + 0) "\n" }
   END { if (short > allowance) printf "%s", lines }' \
  "$work/screen.colours" "$work/reference.colours")
if [ -n "$missing" ]; then
  echo "The window does not show the form as painted (see $work/screen.png):" >&2
  echo "$missing" >&2
  exit 1
fi
echo "the window shows the form: $(wc -l <"$work/reference.colours") colours as painted"
