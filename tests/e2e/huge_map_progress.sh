#!/usr/bin/env bash
# The largest map the editor takes, 16384 x 16384 cells (768 MiB of map text), opened with the
# progress dialog up while it is read, a cell painted, and saved with the dialog up again; the
# saved file is compared at its start, its end and its length.
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

readonly APP_TITLE="Tessary2D地图编辑器"
readonly SIZE=16384
work="$E2E_TMP/work"
mkdir -p "$work"
# Two files of the map text, and the grid of a GiB and its copy while it is read.
free_kb=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
[ "$free_kb" -gt $((2 * 1024 * 1024 + 512 * 1024)) ] || { echo "SKIP: less than 2.5 GB free"; exit 77; }
avail_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
[ "$avail_kb" -gt $((3 * 1024 * 1024)) ] || { echo "SKIP: less than 3 GB of memory free"; exit 77; }

# Cells 01 to 16 (tiles 0 to 15) across each row, every row alike, CR LF between rows.
row=""
for ((x = 0; x < SIZE; ++x)); do row+=$(printf '%02d|' $((1 + x % 16))); done
row=${row%|}
{
  printf '%d|%d\r\n' "$SIZE" "$SIZE"
  # yes ends on a broken pipe once head has its rows.
  yes "$row"$'\r' | head -n $((SIZE - 1)) || true
  printf '%s' "$row"
} >"$work/huge.map"
tileset="$TESSARY_SOURCE_DIR/tests/fixtures/tilesets/tiles-256x64.bmp"

e2e_start_xvfb
e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "Untitled - $APP_TITLE")
e2e_open_map "$main" "$work/huge.map" "$tileset"
e2e_wait_window "$APP_TITLE" 60 >/dev/null || e2e_fail "no progress dialog while the map is read"
e2e_shot "opening"
main=$(e2e_wait_window "huge - $APP_TITLE" 120)
e2e_wait_gone "$APP_TITLE" 10 || e2e_fail "the progress dialog stayed after the open"
e2e_shot "opened"

e2e_click_palette_tile "$main" 4 1     # tile 12, written 13
e2e_click_cell "$main" 0 0
e2e_shot "painted"

e2e_keys "$main" ctrl+s
e2e_answer_dialog "Save As" "$work/saved.map"
e2e_wait_window "$APP_TITLE" 60 >/dev/null || e2e_fail "no progress dialog while the map is saved"
e2e_shot "saving"
e2e_wait_window "saved.map - $APP_TITLE" 120 >/dev/null
e2e_wait_gone "$APP_TITLE" 10 || e2e_fail "the progress dialog stayed after the save"

[ "$(stat -c %s "$work/saved.map")" = "$(stat -c %s "$work/huge.map")" ] ||
  e2e_fail "saved $(stat -c %s "$work/saved.map") bytes of $(stat -c %s "$work/huge.map")"
printf '16384|16384\r\n13|02|03|04' | cmp -n 24 - "$work/saved.map" ||
  e2e_fail "the saved map starts $(head -c 40 "$work/saved.map" | od -c)"
cmp <(tail -c 4096 "$work/huge.map") <(tail -c 4096 "$work/saved.map") ||
  e2e_fail "the saved map ends otherwise than the opened one"
cmp <(head -c 100000 "$work/huge.map" | tail -c +25) <(head -c 100000 "$work/saved.map" | tail -c +25) ||
  e2e_fail "the first row after the painted cell differs"
