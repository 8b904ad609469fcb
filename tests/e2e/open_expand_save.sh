#!/usr/bin/env bash
# A saved map taken up again as a person would: opened with its tileset, a cell painted, the
# map expanded upward by two rows, saved under a new name and compared byte for byte; then
# closing with unsaved changes, answering the prompt with Cancel, Yes and No in turn.
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

readonly BOX_TITLE="Tessary2D地图编辑器"
e2e_start_xvfb
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$TESSARY_SOURCE_DIR/tests/fixtures/maps/worked-example.map" "$work/level.map"
tileset="$TESSARY_SOURCE_DIR/tests/fixtures/tilesets/tiles-256x64.bmp"

e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "Untitled - Tessary2D地图编辑器")
e2e_open_map "$main" "$work/level.map" "$tileset"
main=$(e2e_wait_window "level - Tessary2D地图编辑器")
e2e_shot "opened"

e2e_click_palette_tile "$main" 1 0     # tile 1, written 02
e2e_click_cell "$main" 1 0
e2e_keys "$main" alt+e Down Return     # 编辑(&E) > 扩展地图...
expand=$(e2e_wait_window "扩展地图")
# From OK: Cancel, the width, the height. Then 上扩, the radio button at (31, 55) of 186 x 78
# dialog units, by mouse.
e2e_keys "$expand" Tab Tab Tab ctrl+a 4
e2e_click_at_units "$expand" 40 60 186 78
e2e_keys "$expand" Return
e2e_wait_gone "扩展地图"
e2e_shot "expanded"

e2e_keys "$main" ctrl+s
e2e_answer_dialog "Save As" "$work/bigger.map"
main=$(e2e_wait_window "bigger.map - Tessary2D地图编辑器")
printf '3|4\r\n00|00|00\r\n00|00|00\r\n01|02|06\r\n00|13|00' >"$work/expected.map"
cmp "$work/bigger.map" "$work/expected.map" || e2e_fail "saved map differs: $(od -c "$work/bigger.map")"
printf '3|2\r\n01|00|06\r\n00|13|00' | cmp - "$work/level.map" || e2e_fail "the opened map file changed"

# Unsaved changes: Cancel keeps the editor open, Yes saves and ends.
e2e_click_cell "$main" 0 0             # row 0 of the expanded map
e2e_keys "$main" alt+f x
box=$(e2e_wait_window "$BOX_TITLE")
e2e_keys "$box" Escape
e2e_wait_gone "$BOX_TITLE"
e2e_app_running || e2e_fail "Cancel ended the editor"
e2e_keys "$main" alt+f x
box=$(e2e_wait_window "$BOX_TITLE")
e2e_keys "$box" alt+y
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS after Yes"
printf '3|4\r\n02|00|00\r\n00|00|00\r\n01|02|06\r\n00|13|00' | cmp - "$work/bigger.map" ||
  e2e_fail "Yes did not save the change: $(od -c "$work/bigger.map")"

# No ends without saving.
cp "$work/bigger.map" "$work/before-no.map"
e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "Untitled - Tessary2D地图编辑器")
e2e_open_map "$main" "$work/bigger.map" "$tileset"
main=$(e2e_wait_window "bigger - Tessary2D地图编辑器")
e2e_click_palette_tile "$main" 3 1
e2e_click_cell "$main" 2 3
e2e_keys "$main" alt+f x
box=$(e2e_wait_window "$BOX_TITLE")
e2e_keys "$box" alt+n
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS after No"
cmp "$work/bigger.map" "$work/before-no.map" || e2e_fail "No changed the file"
echo "PASS; screenshots in $E2E_ARTIFACTS"
