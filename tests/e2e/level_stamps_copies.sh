#!/usr/bin/env bash
# A level as map makers build it, with the actions counted: a 40 x 30 map of Tiled's example
# outdoor tileset (16-pixel tiles) holding a room; a 4 x 4 tree picked from the palette with one
# right-drag and placed five times with five clicks; the room selected, copied and pasted twice
# (S, a drag, Ctrl+C, Ctrl+V, two clicks). Twelve actions in all; the saved map is checked cell
# by cell.
for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

tileset=${E2E_OUTDOOR_TILESET:-/usr/share/doc/tiled/examples/buch-outdoor.png}
[ -r "$tileset" ] || { echo "SKIP: Tiled's example tileset $tileset is absent (Debian package tiled)"; exit 77; }

readonly SMALL=16 COLUMNS=40 ROWS=30
# The tree: tiles 15 to 18 of rows 6 to 9 of the tileset's 24 columns.
readonly TREE_COLUMN=15 TREE_ROW=6
# The room: 6 x 5 cells from (1, 7), a wall of tile 0 around a floor of tile 1.
readonly ROOM_COLUMN=1 ROOM_ROW=7 ROOM_WIDTH=6 ROOM_HEIGHT=5

actions=0
# act COMMAND...: one action of the map maker's, counted.
act() {
  actions=$((actions + 1))
  "$@"
}

map_x() { echo $(($1 * SMALL + SMALL / 2)); }
map_y() { echo $((MAP_TOP + $1 * SMALL + SMALL / 2)); }
# The palette's tiles at its 50 % zoom.
readonly PALETTE_TILE=$((SMALL / 2))
palette_x() { echo $(($1 * PALETTE_TILE + PALETTE_TILE / 2)); }
palette_y() { echo $((PALETTE_TOP + $1 * PALETTE_TILE + PALETTE_TILE / 2)); }

# drag_between WID BUTTON X1 Y1 X2 Y2: a press, a move and a release of the button.
drag_between() {
  e2e_focus "$1"
  xdotool mousemove --window "$1" "$3" "$4"
  sleep 0.1
  xdotool mousedown "$2"
  sleep 0.1
  xdotool mousemove --window "$1" $((($3 + $5) / 2)) $((($4 + $6) / 2))
  sleep 0.1
  xdotool mousemove --window "$1" "$5" "$6"
  sleep 0.1
  xdotool mouseup "$2"
  sleep 0.3
}

work="$E2E_TMP/work"
mkdir -p "$work"
python3 - "$work/level.map" <<PY
import sys
cols, rows = $COLUMNS, $ROWS
cells = [[-1] * cols for _ in range(rows)]
for r in range($ROOM_HEIGHT):
    for c in range($ROOM_WIDTH):
        wall = r in (0, $ROOM_HEIGHT - 1) or c in (0, $ROOM_WIDTH - 1)
        cells[$ROOM_ROW + r][$ROOM_COLUMN + c] = 0 if wall else 1
text = "%d|%d\r\n" % (cols, rows) + "\r\n".join("|".join("%02d" % (v + 1) for v in row) for row in cells)
open(sys.argv[1], "w", newline="").write(text)
PY

e2e_start_xvfb
e2e_start_app "$TESSARY_SOURCE_DIR" "$work/level.map" --tileset "$tileset" --tile-size "${SMALL}x$SMALL"
main=$(e2e_wait_window "level.map - Tessary2D地图编辑器")
e2e_shot "opened"

# The tree's rows lie below the palette's 150 pixels: the palette is zoomed out to 50 % first
# (a click beside its image makes it the active pane and picks nothing), which is no action of
# the level's.
e2e_click "$main" 600 $((PALETTE_TOP + 60))
e2e_keys "$main" ctrl+minus ctrl+minus
e2e_shot "palette"

act drag_between "$main" 3 "$(palette_x $TREE_COLUMN)" "$(palette_y $TREE_ROW)" \
  "$(palette_x $((TREE_COLUMN + 3)))" "$(palette_y $((TREE_ROW + 3)))"
trees=(4 10 16 22 28)   # the pointer holds the tree's cell right and below its middle
for column in "${trees[@]}"; do
  act e2e_click "$main" "$(map_x "$column")" "$(map_y 3)"
done
e2e_shot "trees"

act e2e_keys "$main" s
act drag_between "$main" 1 "$(map_x $ROOM_COLUMN)" "$(map_y $ROOM_ROW)" \
  "$(map_x $((ROOM_COLUMN + ROOM_WIDTH - 1)))" "$(map_y $((ROOM_ROW + ROOM_HEIGHT - 1)))"
act e2e_keys "$main" ctrl+c
act e2e_keys "$main" ctrl+v
copies=(13 20)          # centres: the rooms land from columns 10 and 17, rows 7 to 11
for column in "${copies[@]}"; do
  act e2e_click "$main" "$(map_x "$column")" "$(map_y 9)"
done
e2e_shot "rooms"
[ "$actions" = 12 ] || e2e_fail "the level took $actions actions, not 12"

e2e_keys "$main" ctrl+s
e2e_wait_window "level.map - Tessary2D地图编辑器" >/dev/null
sleep 1
python3 - "$work/level.map" <<PY || e2e_fail "the saved level differs"
import sys
text = open(sys.argv[1], newline="").read()
lines = text.split("\r\n")
width, height = map(int, lines[0].split("|"))
cells = [[int(v) - 1 for v in line.split("|")] for line in lines[1:1 + height]]
def at(c, r):
    return cells[r][c] if r < height and c < width else -1
ok = True
for left in [c - 2 for c in ($(IFS=,; echo "${trees[*]}"),)]:
    for r in range(4):
        for c in range(4):
            want = ($TREE_ROW + r) * 24 + $TREE_COLUMN + c
            if at(left + c, 1 + r) != want:
                print("tree at", left, "cell", c, r, "holds", at(left + c, 1 + r), "not", want); ok = False
for left in [$ROOM_COLUMN] + [c - 3 for c in ($(IFS=,; echo "${copies[*]}"),)]:
    for r in range($ROOM_HEIGHT):
        for c in range($ROOM_WIDTH):
            wall = r in (0, $ROOM_HEIGHT - 1) or c in (0, $ROOM_WIDTH - 1)
            if at(left + c, $ROOM_ROW + r) != (0 if wall else 1):
                print("room at", left, "cell", c, r, "holds", at(left + c, $ROOM_ROW + r)); ok = False
sys.exit(0 if ok else 1)
PY
e2e_exit_by_menu "$main" "after saving"
