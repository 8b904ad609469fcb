#!/usr/bin/env bash
# Painting on a zoomed map: a map opened with --tileset and --tile-size, the map pane zoomed to
# 200 % with Ctrl+= (100, 150, 200), a click where a zoom-blind view would paint another cell,
# then a Ctrl+wheel step to 300 % and a second click; Ctrl+S, and the bytes compared.
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

# e2e_click_zoomed WID COLUMN ROW PERCENT: a click a quarter into a map cell at that zoom,
# which at 100 % lies in another cell.
e2e_click_zoomed() {
  local cell=$((TILE * $4 / 100))
  e2e_click "$1" $(($2 * cell + cell / 4)) $((MAP_TOP + $3 * cell + cell / 4))
}

e2e_start_xvfb
e2e_worked_example

e2e_start_app "$TESSARY_SOURCE_DIR" "$work/level.map" --tileset "$tileset" --tile-size 32x32
main=$(e2e_wait_window "level.map - Tessary2D地图编辑器")

# Into the map pane with nothing held, so that the click paints nothing; then zoom it.
e2e_click "$main" 200 $((MAP_TOP + 200))
e2e_keys "$main" ctrl+equal ctrl+equal
e2e_shot "zoomed-200"

# At 200 % the point (16, 16) of cell 0, 0 is map pixel (8, 8); at 100 % it would be (48, 48),
# in cell 1, 1, which holds tile 12.
e2e_click_palette_tile "$main" 1 0     # tile 1, written 02
e2e_click_zoomed "$main" 0 0 200
e2e_keys "$main" ctrl+s
e2e_wait_saved '3|2\r\n02|00|06\r\n00|13|00' "$work/level.map"
e2e_shot "painted-200"

# Ctrl+wheel up over the map pane: 300 %. Cell 2, 1 at 300 % is at (216, 120); at 200 % that
# point would be outside the grid, at 100 % too.
xdotool mousemove --window "$main" 20 $((MAP_TOP + 20))
sleep 0.1
xdotool keydown ctrl click 4 keyup ctrl
sleep 0.3
e2e_click_zoomed "$main" 2 1 300
e2e_keys "$main" ctrl+s
e2e_wait_saved '3|2\r\n02|00|06\r\n00|13|02' "$work/level.map"
e2e_shot "painted-300"

e2e_keys "$main" alt+f x                # saved: no prompt
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS"
echo "PASS; screenshots in $E2E_ARTIFACTS"
