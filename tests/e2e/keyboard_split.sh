#!/usr/bin/env bash
# The bar between the panes moved by keyboard in a real X server, where moving the pointer onto
# the bar makes a mouse move of its own: 视图(&V) > 拆分(&P), Down three times (16 pixels each),
# Ctrl+Down twice (1 pixel each), Return. The palette ends 50 pixels higher than it started, as
# a screenshot shows: the bar is the only row of the window's grey between the two white panes.
# Then the mouse drags the bar after the same command.
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

readonly PALETTE_HEIGHT=150
readonly PROBE_X=100

# e2e_bar_top SHOT: the first window row below the palette's top whose pixel at PROBE_X is not
# the panes' white, i.e. where the bar begins; empty when there is none.
e2e_bar_top() {
  convert "$1" -crop "1x400+${PROBE_X}+${PALETTE_TOP}" -depth 8 txt:- |
    awk -v top="$PALETTE_TOP" -F'[,:]' '/^[0-9]/ && !/#FFFFFF/ && !found { print top + $2; found = 1 }'
}

e2e_start_xvfb
e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "Untitled - Tessary2D地图编辑器")
sleep 0.5
e2e_shot "before-split"
before=$(e2e_bar_top "$E2E_ARTIFACTS/before-split.png")
[ "$before" = $((PALETTE_TOP + PALETTE_HEIGHT)) ] ||
  e2e_fail "the bar starts at row ${before:-none}, not $((PALETTE_TOP + PALETTE_HEIGHT))"

e2e_keys "$main" alt+v p                # 视图(&V) > 拆分(&P)
e2e_keys "$main" Down Down Down ctrl+Down ctrl+Down Return
e2e_shot "after-split"
after=$(e2e_bar_top "$E2E_ARTIFACTS/after-split.png")
expected=$((before + 3 * 16 + 2))
[ "$after" = "$expected" ] || e2e_fail "the bar starts at row ${after:-none}, not $expected"

# The mouse still drags the bar it jumped onto: 30 pixels down, and a click ends the move.
e2e_keys "$main" alt+v p
xdotool mousemove_relative --sync 0 30
sleep 0.2
xdotool click 1
sleep 0.3
e2e_shot "after-drag"
dragged=$(e2e_bar_top "$E2E_ARTIFACTS/after-drag.png")
[ "$dragged" = $((expected + 30)) ] ||
  e2e_fail "after the drag the bar starts at row ${dragged:-none}, not $((expected + 30))"

e2e_keys "$main" alt+f x
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS"
echo "PASS; screenshots in $E2E_ARTIFACTS"
