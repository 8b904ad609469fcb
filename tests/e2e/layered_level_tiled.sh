#!/usr/bin/env bash
# A level of two layers and two tilesets as a map maker builds it: a new map of one tileset, a
# second one added with a margin and a spacing, the 图层 dock opened and a layer added, a tile of
# each tileset painted in a layer of its own (the second picked on the palette's second tab),
# saved as TMX. Tiled's own reader then checks the file (`tiled --export-map` to TMJ), and the
# editor opens it again with --open: the title names it, the dock lists two layers, both cells
# are drawn.
for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

# With two tilesets the palette's tabs stand above its image: the image starts TABS_HEIGHT
# pixels lower, and each tab is clicked near its middle (the tabs are as wide as the file names).
readonly TABS_HEIGHT=${E2E_TABS_HEIGHT:-26}
readonly TAB_Y=$((PALETTE_TOP + TABS_HEIGHT / 2))
readonly FIRST_TAB_X=60 SECOND_TAB_X=200
readonly IMAGE_TOP=$((PALETTE_TOP + TABS_HEIGHT))
# The 图层 dock at the window's right: the 新建图层 button, and the column through the show/hide
# checks of the layer list, below its header.
readonly ADD_LAYER_X=${E2E_ADD_LAYER_X:-588} ADD_LAYER_Y=${E2E_ADD_LAYER_Y:-537}
readonly LAYER_CHECK_X=${E2E_LAYER_CHECK_X:-553}
readonly LAYER_LIST_TOP=${E2E_LAYER_LIST_TOP:-89} LAYER_LIST_BOTTOM=${E2E_LAYER_LIST_BOTTOM:-495}
# Tiled, to read the saved file with; empty to check it with tessary2d-map instead.
tiled=${E2E_TILED-$(command -v tiled || true)}

tilesets="$TESSARY_SOURCE_DIR/tests/fixtures/tilesets"
first="$tilesets/tiles-256x64.bmp"     # 8 x 2 tiles of 32 pixels: gids 1 to 16
second="$tilesets/floor-32-framed.png" # 4 x 2 tiles, margin 1, spacing 1: gids 17 to 24

# e2e_wait_pixel WID X Y COLOUR WHAT: waits until the window shows COLOUR at (X, Y); fails
# naming WHAT.
e2e_wait_pixel() {
  local seen=""
  for _ in $(seq 50); do
    seen=$(e2e_pixel "$1" "$2" "$3")
    [ "$seen" = "$4" ] && return 0
    sleep 0.1
  done
  e2e_fail "$5: $seen at ($2, $3), not $4"
}

# e2e_click_framed_tile WID COLUMN ROW: the centre of a tile of the second tileset, whose image
# the palette shows with its margin and spacing.
e2e_click_framed_tile() {
  e2e_click "$1" $((1 + $2 * (TILE + 1) + TILE / 2)) $((IMAGE_TOP + 1 + $3 * (TILE + 1) + TILE / 2))
}

# e2e_layer_rows: how many rows the layer list shows, counted by the dark marks of their
# show/hide checks down one column.
e2e_layer_rows() {
  import -window root -crop "1x$((LAYER_LIST_BOTTOM - LAYER_LIST_TOP))+$LAYER_CHECK_X+$LAYER_LIST_TOP" \
    -depth 8 txt:- | python3 -c '
import re, sys
rows, dark_run = 0, 0
for line in sys.stdin:
    match = re.search(r"#([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})", line)
    if not match:
        continue
    dark = all(int(channel, 16) < 0x40 for channel in match.groups())
    dark_run = dark_run + 1 if dark else 0
    rows += dark_run == 2
print(rows)'
}

# e2e_wait_layer_rows COUNT WHAT: waits until the layer list shows COUNT rows; fails naming WHAT.
e2e_wait_layer_rows() {
  local rows=""
  for _ in $(seq 50); do
    rows=$(e2e_layer_rows)
    [ "$rows" = "$1" ] && return 0
    sleep 0.1
  done
  e2e_fail "$2: $rows rows"
}

e2e_start_xvfb
work="$E2E_TMP/work"
mkdir -p "$work"
saved="$work/level.tmx"
e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "Untitled - Tessary2D地图编辑器")
e2e_new_map "$main" "$first"

# 文件 > 添加地图元集...: the image, then its cut. From OK: Cancel, the tile width and height,
# the margin, the spacing.
e2e_keys "$main" alt+f Down Return
e2e_answer_dialog "Open" "$second"
cut=$(e2e_wait_window "添加地图元集")
e2e_keys "$cut" Tab Tab Tab Tab ctrl+a 1 Tab ctrl+a 1 Return
e2e_wait_gone "添加地图元集"
# The palette shows the added tileset: its margin's black, then its first tile's green.
e2e_wait_pixel "$main" 5 "$IMAGE_TOP" "#000000" "no margin above the added tileset"
e2e_wait_pixel "$main" 5 $((IMAGE_TOP + 5)) "#56A03C" "the palette does not show the added tileset"

e2e_keys "$main" alt+v y                # 视图 > 图层(&Y)
e2e_wait_layer_rows 1 "the 图层 dock does not list the one layer"

# Layer 1: tile 10 of the first tileset (column 2 of its second row) at cell (1, 1).
e2e_click "$main" "$FIRST_TAB_X" "$TAB_Y"
e2e_wait_pixel "$main" 24 $((IMAGE_TOP + 8)) "#0080FF" "the first tab does not show the first tileset"
e2e_click "$main" $((2 * TILE + TILE / 2)) $((IMAGE_TOP + TILE + TILE / 2))
e2e_click_cell "$main" 1 1

# Layer 2, added above the first and made the active one: tile 1 of the second tileset at cell
# (2, 1). The first click on its tile puts down the tile held from the first tab, the second
# picks this one up.
e2e_click "$main" "$ADD_LAYER_X" "$ADD_LAYER_Y"
e2e_wait_layer_rows 2 "新建图层 gave no second layer in the dock"
e2e_click "$main" "$SECOND_TAB_X" "$TAB_Y"
e2e_wait_pixel "$main" 5 $((IMAGE_TOP + 5)) "#56A03C" "the second tab does not show the second tileset"
e2e_click_framed_tile "$main" 1 0
e2e_click_framed_tile "$main" 1 0
e2e_click_cell "$main" 2 1
e2e_shot "painted"

e2e_keys "$main" ctrl+s
e2e_answer_dialog "Save As" "$saved"
main=$(e2e_wait_window "level.tmx - Tessary2D地图编辑器")
e2e_exit_by_menu "$main" "after saving the layered map"

# The file as Tiled reads it, else as the companion does: two tile layers over two tilesets,
# each painted cell in its own layer holding the gid of its tileset's tile.
if [ -n "$tiled" ]; then
  QT_QPA_PLATFORM=offscreen "$tiled" --export-map "$saved" "$work/level.tmj" \
    >"$E2E_TMP/tiled.log" 2>&1 || e2e_fail "Tiled could not read the file: $(cat "$E2E_TMP/tiled.log")"
  python3 - "$work/level.tmj" <<'EOF' || e2e_fail "Tiled read another map: $(cat "$work/level.tmj")"
import json, sys
level = json.load(open(sys.argv[1]))
layers = [layer for layer in level["layers"] if layer["type"] == "tilelayer"]
assert len(level["layers"]) == 2 and len(layers) == 2, "not two tile layers"
painted = [{i: gid for i, gid in enumerate(layer["data"]) if gid} for layer in layers]
columns = level["width"]
assert painted == [{1 * columns + 1: 11}, {1 * columns + 2: 18}], painted
tilesets = [(t["firstgid"], t["image"].rsplit("/", 1)[-1], t.get("margin", 0), t.get("spacing", 0),
             t["tilecount"]) for t in level["tilesets"]]
assert tilesets == [(1, "tiles-256x64.bmp", 0, 0, 16), (17, "floor-32-framed.png", 1, 1, 8)], tilesets
EOF
else
  echo "Tiled is not installed: the file is checked with tessary2d-map info instead"
  [ -x "${TESSARY_MAP_BIN:-}" ] || e2e_fail "neither Tiled nor tessary2d-map to check the file with"
  # A layer's used block ends at its one painted cell; a tile number is its gid less one.
  "$TESSARY_MAP_BIN" info "$saved" --json >"$work/info.json" ||
    e2e_fail "tessary2d-map info failed: $(cat "$work/info.json")"
  "$TESSARY_MAP_BIN" info "$saved" --json --layer "图层 2" >"$work/info-2.json" ||
    e2e_fail "tessary2d-map info --layer failed: $(cat "$work/info-2.json")"
  python3 - "$work/info.json" "$work/info-2.json" <<'EOF' ||
import json, sys
first, second = (json.load(open(name)) for name in sys.argv[1:])
assert [layer["paintedCells"] for layer in first["layers"]] == [1, 1], first["layers"]
block = lambda info: (info["usedColumns"], info["usedRows"], info["paintedCells"], info["largestTile"])
assert block(first) == (2, 2, 1, 10), block(first)
assert block(second) == (3, 2, 1, 17), block(second)
tilesets = [(t["firstGid"], t["margin"], t["spacing"], t["tileCount"]) for t in first["tilesets"]]
assert tilesets == [(1, 0, 0, 16), (17, 1, 1, 8)], tilesets
EOF
    e2e_fail "tessary2d-map read another map: $(cat "$work/info.json")"
fi

# Opened again, with settings of its own so that the dock shows for the map's two layers and not
# because it was left open: the layer 1 tile and, over its neighbour, the layer 2 tile.
export XDG_CONFIG_HOME="$E2E_TMP/config-reopened"
e2e_start_app "$TESSARY_SOURCE_DIR" --open "$saved"
main=$(e2e_wait_window "level.tmx - Tessary2D地图编辑器")
e2e_wait_pixel "$main" $((TILE + 24)) $((MAP_TOP + TILE + 8)) "#40A055" "layer 1's tile is not drawn"
e2e_wait_pixel "$main" $((2 * TILE + 4)) $((MAP_TOP + TILE + 4)) "#3C6EC8" "layer 2's tile is not drawn"
e2e_wait_layer_rows 2 "the 图层 dock does not list the map's two layers"
e2e_shot "reopened"
e2e_exit_by_menu "$main" "after opening the layered map"
echo "PASS; screenshots in $E2E_ARTIFACTS"
