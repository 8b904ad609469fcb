#!/usr/bin/env bash
# Two editors on one map file, each opened from the command line: the first paints and saves;
# coming back to the second offers to read the file again (No); the second's save then asks
# before writing over the first one's work (No keeps that file, Yes writes over it); coming back
# to the first offers the second's file, and Yes reads it, so that its next save asks nothing.
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

readonly TITLE="level.map - Tessary2D地图编辑器"
readonly BOX_TITLE="Tessary2D地图编辑器"

# window_of PID TITLE: the id of that program's visible window with exactly that title.
window_of() {
  local wid=""
  for _ in $(seq 400); do
    wid=$(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  e2e_fail "no window titled '$2' of process $1"
}

# no_window_of PID TITLE: that program shows no such window, a second after being looked at.
no_window_of() {
  sleep 1
  ! xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" >/dev/null 2>&1 ||
    e2e_fail "process $1 shows a window titled '$2'"
}

# answer PID KEY: the program's message box, answered with Return (Yes) or Escape (No).
answer() {
  local box
  box=$(window_of "$1" "$BOX_TITLE")
  e2e_shot "box-$1-$2"
  e2e_keys "$box" "$2"
}

e2e_start_xvfb
e2e_worked_example

e2e_start_app "$TESSARY_SOURCE_DIR" "$work/level.map" --tileset "$tileset" --tile-size 32x32
first=$(window_of "$E2E_APP_PID" "$TITLE")
e2e_start_second_app "$TESSARY_SOURCE_DIR" "$work/level.map" --tileset "$tileset" --tile-size 32x32
second=$(window_of "$E2E_SECOND_PID" "$TITLE")
# Side by side: without a window manager both would sit at the screen's origin.
xdotool windowmove --sync "$second" 800 0

e2e_click_palette_tile "$first" 1 0    # tile 1, written 02
e2e_click_cell "$first" 1 1
e2e_keys "$first" ctrl+s
e2e_wait_saved '3|2\r\n01|00|06\r\n00|02|00' "$work/level.map"

e2e_focus "$second"
answer "$E2E_SECOND_PID" Escape        # not read again
e2e_focus "$second"
no_window_of "$E2E_SECOND_PID" "$BOX_TITLE"  # once for each change

e2e_click_palette_tile "$second" 2 0   # tile 2, written 03
e2e_click_cell "$second" 0 0
e2e_keys "$second" ctrl+s
answer "$E2E_SECOND_PID" Escape        # the first one's file stays
e2e_wait_saved '3|2\r\n01|00|06\r\n00|02|00' "$work/level.map"
e2e_keys "$second" ctrl+s
answer "$E2E_SECOND_PID" Return        # written over
e2e_wait_saved '3|2\r\n03|00|06\r\n00|13|00' "$work/level.map"

e2e_focus "$first"
answer "$E2E_APP_PID" Return           # the second one's file read
e2e_click_cell "$first" 2 1            # still holding tile 1
e2e_keys "$first" ctrl+s
e2e_wait_saved '3|2\r\n03|00|06\r\n00|13|02' "$work/level.map"
no_window_of "$E2E_APP_PID" "$BOX_TITLE"
e2e_shot "saved"

e2e_keys "$first" alt+f x
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "the first editor's exit status $E2E_EXIT_STATUS"
# The second's map was saved; the first one's last save is a change it is offered first.
e2e_focus "$second"
answer "$E2E_SECOND_PID" Escape
e2e_exit_second_by_menu "$second"
echo "PASS; screenshots in $E2E_ARTIFACTS"
