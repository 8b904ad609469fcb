# Map editing steps for end-to-end tests, sourced after e2e_lib.sh. The main window has no
# window manager around it, so it sits at the screen's origin and its panes at fixed places:
# the palette's client area starts at PALETTE_TOP, the map's at MAP_TOP (window pixels), inside
# the two-pixel margin the splitter keeps for the active pane's frame.
readonly PALETTE_TOP=${E2E_PALETTE_TOP:-52}
readonly MAP_TOP=${E2E_MAP_TOP:-207}
readonly TILE=32
# The tool bar of the editing tools stands after the toolbar, in its row: the centre of its first
# button (the click tool), and the step from one button to the next.
readonly TOOLS_X=${E2E_TOOLS_X:-205}
readonly TOOLS_Y=${E2E_TOOLS_Y:-35}
readonly TOOLS_STEP=25

# e2e_worked_example: a fresh folder of the test's in $work with a copy of the worked example map
# as $work/level.map, and the tileset it is drawn with in $tileset.
e2e_worked_example() {
  work="$E2E_TMP/work"
  mkdir -p "$work"
  cp "$TESSARY_SOURCE_DIR/tests/fixtures/maps/worked-example.map" "$work/level.map"
  tileset="$TESSARY_SOURCE_DIR/tests/fixtures/tilesets/tiles-256x64.bmp"
}

# e2e_wait_saved EXPECTED FILE: waits for the save to land, then compares byte for byte.
e2e_wait_saved() {
  for _ in $(seq 100); do
    printf '%b' "$1" | cmp -s - "$2" && return 0
    sleep 0.1
  done
  printf '%b' "$1" | cmp - "$2" || e2e_fail "saved map differs: $(od -c "$2")"
}

# e2e_answer_dialog TITLE [TEXT]: types TEXT (a file name, say) into the dialog of that title,
# accepts it with Return and waits until it is gone.
e2e_answer_dialog() {
  local dialog
  dialog=$(e2e_wait_window "$1")
  [ $# -lt 2 ] || e2e_type "$dialog" "$2"
  e2e_keys "$dialog" Return
  e2e_wait_gone "$1"
}

# e2e_new_map WID TILESET: 文件(&F) > 打开地图元..., the tileset, the default map settings.
e2e_new_map() {
  e2e_keys "$1" alt+f Return
  e2e_answer_dialog "Open" "$2"
  e2e_answer_dialog "地图设置"
}

# e2e_open_map WID MAP TILESET: 文件(&F) > 打开文件..., then its tileset, default tile size.
e2e_open_map() {
  e2e_keys "$1" ctrl+o
  e2e_answer_dialog "Open" "$2"
  e2e_answer_dialog "打开相应的地图元文件" "$3"
  e2e_answer_dialog "设置地图元属性"
}

# e2e_click_palette_tile WID COLUMN ROW / e2e_click_cell WID COLUMN ROW: a click at the centre.
e2e_click_palette_tile() {
  e2e_click "$1" $(($2 * TILE + TILE / 2)) $((PALETTE_TOP + $3 * TILE + TILE / 2))
}
e2e_click_cell() {
  e2e_click "$1" $(($2 * TILE + TILE / 2)) $((MAP_TOP + $3 * TILE + TILE / 2))
}

# e2e_click_tool WID INDEX: a click on the tool bar's button INDEX from the left: 0 the click
# tool, 1 the brush, 2 the rectangle fill, 3 the region fill.
e2e_click_tool() {
  e2e_click "$1" $((TOOLS_X + $2 * TOOLS_STEP)) "$TOOLS_Y"
}

# e2e_print_to_pdf WID PDF: 文件(&F) > 打印... (Ctrl+P) into a PDF file through the print dialog,
# which offers "Print to File (PDF)" where there is no printer.
e2e_print_to_pdf() {
  local main=$1 pdf=$2 dialog
  e2e_keys "$main" ctrl+p
  dialog=$(e2e_wait_window "Print")
  e2e_keys "$dialog" alt+f ctrl+a        # Output &file
  e2e_type "$dialog" "$pdf"
  e2e_keys "$dialog" Return
  e2e_wait_gone "Print"
  for _ in $(seq 50); do
    [ -s "$pdf" ] && return 0
    sleep 0.1
  done
  e2e_fail "no PDF written to $pdf"
}

# e2e_click_at_units WID X Y CX CY: clicks a dialog at (X, Y) of its template's CX x CY dialog
# units, wherever the dialog font put it; a dialog without a window manager has no frame.
e2e_click_at_units() {
  local wid=$1 x=$2 y=$3 cx=$4 cy=$5 width height
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  width=$WIDTH height=$HEIGHT
  e2e_click "$wid" $((x * width / cx)) $((y * height / cy))
}

# e2e_paint_kept_map WID: a new map of the test tileset with tile (2, 1) painted at three
# cells, left unsaved; e2e_restore_kept_map checks what a save of it gives.
e2e_paint_kept_map() {
  e2e_new_map "$1" "$TESSARY_SOURCE_DIR/tests/fixtures/tilesets/tiles-256x64.bmp"
  e2e_click_palette_tile "$1" 2 1
  e2e_click_cell "$1" 0 0
  e2e_click_cell "$1" 3 0
  e2e_click_cell "$1" 1 2
}

# e2e_restore_kept_map SAVED: starts the editor after it kept that map, answers Yes (the
# default button) at the offer, saves the map as SAVED and compares the file. Not to be run in
# a subshell, which would keep the editor's process id to itself.
e2e_restore_kept_map() {
  local saved=$1 question main
  e2e_start_app "$TESSARY_SOURCE_DIR"
  question=$(e2e_wait_window "Tessary2D地图编辑器")
  e2e_shot "question"
  e2e_keys "$question" Return
  e2e_wait_gone "Tessary2D地图编辑器"
  main=$(e2e_wait_window "Untitled - Tessary2D地图编辑器")
  e2e_shot "restored"
  e2e_keys "$main" ctrl+s
  e2e_answer_dialog "Save As" "$saved"
  e2e_wait_window "$(basename "$saved") - Tessary2D地图编辑器" >/dev/null
  printf '4|3\r\n11|00|00|11\r\n00|00|00|00\r\n00|11|00|00' >"$E2E_TMP/expected.map"
  cmp "$saved" "$E2E_TMP/expected.map" || e2e_fail "restored map differs: $(od -c "$saved" | head)"
}
