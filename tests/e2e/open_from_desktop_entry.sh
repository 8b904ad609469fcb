#!/usr/bin/env bash
# A map opened from a file manager: the desktop entry's Exec line run as a launcher runs it, %f
# replaced by the map's path. A map saved before opens with its remembered tileset and no dialog,
# its painted cell on screen; with no file (%f gone) the plain editor starts.
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

readonly ENTRY="$TESSARY_SOURCE_DIR/dist/io.github.tessary2d.Tessary2D.desktop"
readonly APP_TITLE="Tessary2D地图编辑器"
tileset="$TESSARY_SOURCE_DIR/tests/fixtures/tilesets/tiles-256x64.bmp"
work="$E2E_TMP/my maps"
mkdir -p "$work"
# Typed into the save dialog: plain ASCII, so that no character waits on the keymap xdotool
# changes on the fly for the others.
saved="$work/level one.map"

# e2e_start_from_entry [FILE]: the entry's Exec line, its program this build's editor, %f the
# file as one argument, or nothing without one, as a file manager expands it.
e2e_start_from_entry() {
  local exec_line words=() args=() word
  exec_line=$(sed -n 's/^Exec=//p' "$ENTRY")
  read -ra words <<<"$exec_line"
  [ "${words[0]}" = tessary2d ] || e2e_fail "the entry runs ${words[0]}"
  for word in "${words[@]:1}"; do
    if [ "$word" = %f ]; then
      [ $# -eq 0 ] || args+=("$1")
    else
      args+=("$word")
    fi
  done
  e2e_start_app "$TESSARY_SOURCE_DIR" "${args[@]}"
}

e2e_start_xvfb

# A map saved once: the editor remembers its tileset and tile size.
e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "Untitled - $APP_TITLE")
e2e_new_map "$main" "$tileset"
e2e_click_palette_tile "$main" 2 1     # tile 10, written 11
e2e_click_cell "$main" 1 1
e2e_keys "$main" ctrl+s
e2e_answer_dialog "Save As" "$saved"
e2e_wait_window "level one.map - $APP_TITLE" >/dev/null
e2e_wait_saved '2|2\r\n00|00\r\n00|11' "$saved"   # the block painted
e2e_exit_by_menu "$main" "after saving"

# Opened from the file manager: the map's name in the title and no dialog on the way.
e2e_start_from_entry "$saved"
main=$(e2e_wait_window "level one - $APP_TITLE")
sleep 0.5
for dialog in "打开相应的地图元文件" "设置地图元属性" "$APP_TITLE"; do
  e2e_expect_no_window "$dialog" "a window '$dialog' came while the map opened"
done
e2e_shot "opened"
# The painted cell shows the tile picked from the palette; an empty cell does not. Read off
# the tiles' diagonal line, which every tile draws alike.
tile=$(e2e_pixel "$main" $((2 * TILE + 8)) $((PALETTE_TOP + TILE + 24)))
painted=$(e2e_pixel "$main" $((TILE + 8)) $((MAP_TOP + TILE + 24)))
empty=$(e2e_pixel "$main" 8 $((MAP_TOP + 24)))
[ -n "$tile" ] && [ "$painted" = "$tile" ] ||
  e2e_fail "the painted cell is ${painted:-unread}, the tile ${tile:-unread}"
[ "$empty" != "$tile" ] || e2e_fail "an empty cell shows the tile's colour $tile"
echo "tile and painted cell $tile, empty cell $empty"
e2e_exit_by_menu "$main" "after opening the map"   # unchanged: no prompt

# Started from the menu, with no file: the plain editor, nothing asked or told.
e2e_start_from_entry
main=$(e2e_wait_window "Untitled - $APP_TITLE")
sleep 0.5
e2e_expect_no_window "$APP_TITLE" "a message came when the entry started with no file"
e2e_shot "no-file"
e2e_exit_by_menu "$main" "without a file"

# The option given twice, or beside a file, is a usage error before any window.
for args in "--open|$saved|--open|$saved" "--open|$saved|$saved"; do
  IFS='|' read -ra words <<<"$args"
  status=0
  "$TESSARY_BIN" "${words[@]}" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
  [ "$status" = 2 ] || e2e_fail "exit status $status for ${words[*]}"
  grep -q -- '--open' "$E2E_TMP/err" || e2e_fail "no message: $(cat "$E2E_TMP/err")"
  [ ! -s "$E2E_TMP/out" ] || e2e_fail "standard output: $(cat "$E2E_TMP/out")"
done
echo "PASS; screenshots in $E2E_ARTIFACTS"
