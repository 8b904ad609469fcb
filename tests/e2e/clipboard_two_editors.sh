#!/usr/bin/env bash
# The clipboard between two editors and other programs. The first editor selects its whole map
# (Ctrl+A) and copies it (Ctrl+C): the clipboard's text is then the map text of the region. The
# second pastes it (Ctrl+V), places it with a click and saves: its file holds the region. Map
# text put on the clipboard by another program (xclip) pastes and places the same way.
for tool in Xvfb xdotool import xclip; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

readonly FIRST_TITLE="level.map - Tessary2D地图编辑器"
readonly SECOND_TITLE="blank.map - Tessary2D地图编辑器"

XCLIP_PID=""
trap '[ -n "$XCLIP_PID" ] && kill "$XCLIP_PID" 2>/dev/null; e2e_cleanup' EXIT

# clipboard_holds EXPECTED: the clipboard's text, as another program reads it, is EXPECTED.
clipboard_holds() {
  for _ in $(seq 50); do
    xclip -selection clipboard -o 2>/dev/null | cmp -s - <(printf '%b' "$1") && return 0
    sleep 0.1
  done
  e2e_fail "the clipboard holds: $(xclip -selection clipboard -o 2>&1 | od -c | head)"
}

e2e_start_xvfb
e2e_worked_example
printf '5|4\r\n00|00|00|00|00\r\n00|00|00|00|00\r\n00|00|00|00|00\r\n00|00|00|00|00' \
  >"$work/blank.map"

e2e_start_app "$TESSARY_SOURCE_DIR" "$work/level.map" --tileset "$tileset" --tile-size 32x32
first=$(e2e_wait_window "$FIRST_TITLE")
e2e_start_second_app "$TESSARY_SOURCE_DIR" "$work/blank.map" --tileset "$tileset" --tile-size 32x32
second=$(e2e_wait_window "$SECOND_TITLE")
# Side by side: without a window manager both would sit at the screen's origin.
xdotool windowmove --sync "$second" 640 0

e2e_focus "$first"
e2e_click_cell "$first" 0 0            # the map pane takes the keys
e2e_keys "$first" ctrl+a ctrl+c
clipboard_holds '3|2\r\n01|00|06\r\n00|13|00'
e2e_shot "copied"

# The stamp's middle cell (1, 1) goes where the click is: its top left lands on (1, 1).
e2e_keys "$second" ctrl+v
e2e_click_cell "$second" 2 2
e2e_keys "$second" ctrl+s
e2e_wait_saved '4|3\r\n00|00|00|00\r\n00|01|00|06\r\n00|00|13|00' "$work/blank.map"
e2e_shot "pasted-from-editor"

# Text from another program, with LF line ends: tiles 2 and 3 side by side.
printf '2|1\n03|04\n' | xclip -selection clipboard -i -quiet &
XCLIP_PID=$!
clipboard_holds '2|1\n03|04\n'
e2e_keys "$second" ctrl+v
e2e_click_cell "$second" 4 0           # the middle is the right one of the two
e2e_keys "$second" ctrl+s
e2e_wait_saved '5|3\r\n00|00|00|03|04\r\n00|01|00|06|00\r\n00|00|13|00|00' "$work/blank.map"
e2e_shot "pasted-from-text"

e2e_exit_by_menu "$first" "after copying"
e2e_exit_second_by_menu "$second"
echo "PASS; screenshots in $E2E_ARTIFACTS"
