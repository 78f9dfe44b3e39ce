# Sourced by the window tests: starts a virtual display on a free number, stops it when the
# test ends, and points DISPLAY at it. Argument: a file to keep the display's number in.
start_virtual_display() {
  local number_file=$1
  rm -f "$number_file"
  # The server picks a free display number and writes it out once it is ready.
  # -noreset: the X resources a test sets stay when the client that set them goes.
  Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset >"$number_file" 2>/dev/null &
  virtual_display=$!
  trap 'kill "$virtual_display" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$number_file")"
}

# The window whose name matches NAME, once it is on the screen (mapped, not only made), so the
# pointer and keys sent to it land on it.
find_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1
}

# Runs a command, then gives the window time to take it in.
act() {
  "$@"
  sleep 0.4
}

# Waits (up to ten seconds) until FILE holds COUNT lines matching PATTERN, so a loaded machine
# slows the test down instead of failing it.
wait_for_output() {
  local file=$1 pattern=$2 count=$3
  for _ in $(seq 100); do
    [ "$(grep -c -F -- "$pattern" "$file" || true)" -ge "$count" ] && return 0
    sleep 0.1
  done
  echo "waited in vain for '$pattern' in $file" >&2
  return 1
}

# The same for the title of WINDOW matching a grep PATTERN.
wait_for_title() {
  local window=$1 pattern=$2
  for _ in $(seq 100); do
    xdotool getwindowname "$window" | grep -q -- "$pattern" && return 0
    sleep 0.1
  done
  echo "waited in vain for the title '$pattern'" >&2
  return 1
}

# Runs a command, then waits until FILE holds one more line matching PATTERN than before.
act_and_expect() {
  local file=$1 pattern=$2
  shift 2
  local before
  before=$(grep -c -F -- "$pattern" "$file" || true)
  "$@"
  wait_for_output "$file" "$pattern" $((before + 1))
}
