#!/usr/bin/env bash
# Painting by dragging, as a person does: the brush chosen with its key in the map pane, a stroke
# whose pointer jumps several cells at a time, a Shift+drag rectangle pulled up and to the left,
# then a second stroke taken back with Ctrl+Z; then the rectangle fill chosen on the tool bar and
# a rectangle dragged with it; saved and compared byte for byte.
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

# Window coordinates of a cell's centre.
cell_x() { echo $(($1 * TILE + TILE / 2)); }
cell_y() { echo $((MAP_TOP + $1 * TILE + TILE / 2)); }

# drag WID COLUMN ROW COLUMN ROW...: presses at the first cell, moves straight to each of the
# others in one jump, and releases at the last.
drag() {
  local wid=$1
  shift
  e2e_focus "$wid"
  xdotool mousemove --window "$wid" "$(cell_x "$1")" "$(cell_y "$2")"
  sleep 0.1
  xdotool mousedown 1
  shift 2
  while [ $# -gt 0 ]; do
    sleep 0.1
    xdotool mousemove --window "$wid" "$(cell_x "$1")" "$(cell_y "$2")"
    shift 2
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.3
}

e2e_start_xvfb
work="$E2E_TMP/work"
mkdir -p "$work"
e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "Untitled - Tessary2D地图编辑器")

e2e_new_map "$main" "$TESSARY_SOURCE_DIR/tests/fixtures/tilesets/tiles-256x64.bmp"
# Into the map pane with nothing held, so that the click paints nothing; there B is the brush.
e2e_click_cell "$main" 7 0
e2e_keys "$main" b
e2e_click_palette_tile "$main" 2 1      # tile 10, saved as 11
drag "$main" 0 0 4 0 4 2
e2e_focus "$main"
xdotool keydown shift
drag "$main" 7 4 6 3
xdotool keyup shift
drag "$main" 0 4 3 4
e2e_keys "$main" ctrl+z
e2e_click_tool "$main" 2
drag "$main" 1 2 2 3
e2e_shot "painted"

saved="$work/drag.map"
e2e_keys "$main" ctrl+s
e2e_answer_dialog "Save As" "$saved"
e2e_wait_window "drag.map - Tessary2D地图编辑器" >/dev/null
printf '%s\r\n' '8|5' '11|11|11|11|11|00|00|00' '00|00|00|00|11|00|00|00' \
  '00|11|11|00|11|00|00|00' '00|11|11|00|00|00|11|11' >"$work/expected.map"
printf '00|00|00|00|00|00|11|11' >>"$work/expected.map"
cmp "$saved" "$work/expected.map" || e2e_fail "saved map differs: $(od -c "$saved" | head -20)"

e2e_keys "$main" alt+f x
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS"
echo "PASS; screenshots in $E2E_ARTIFACTS"
