#!/usr/bin/env bash
# A first map as a person makes it: a tileset from the fixtures with the default settings, a
# tile picked in the palette, three cells painted, one erased in delete mode, saved under a new
# name and compared byte for byte; then printed to a PDF file.
for tool in Xvfb xdotool import pdfinfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

e2e_start_xvfb
work="$E2E_TMP/work"
mkdir -p "$work"
e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "Untitled - Tessary2D地图编辑器")

e2e_new_map "$main" "$TESSARY_SOURCE_DIR/tests/fixtures/tilesets/tiles-256x64.bmp"
# Tile 10 is column 2 of the second tile row; one click picks it and holds it.
e2e_click_palette_tile "$main" 2 1
e2e_click_cell "$main" 0 0
e2e_click_cell "$main" 1 0
e2e_click_cell "$main" 2 1
e2e_keys "$main" alt+e Return          # 编辑(&E) > 删除模式
e2e_click_cell "$main" 1 0
e2e_keys "$main" alt+e Return          # back to painting
e2e_shot "painted"

saved="$work/first.map"
e2e_keys "$main" ctrl+s
e2e_answer_dialog "Save As" "$saved"
e2e_wait_window "first.map - Tessary2D地图编辑器" >/dev/null
printf '3|2\r\n11|00|00\r\n00|00|11' >"$work/expected.map"
cmp "$saved" "$work/expected.map" || e2e_fail "saved map differs: $(od -c "$saved" | head)"

# Printing needs the map pane active; the click above made it so.
pdf="$work/map.pdf"
e2e_print_to_pdf "$main" "$pdf"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" = 1 ] || e2e_fail "the PDF has ${pages:-no} pages"

e2e_keys "$main" alt+f x
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS"
echo "PASS; screenshots in $E2E_ARTIFACTS"
