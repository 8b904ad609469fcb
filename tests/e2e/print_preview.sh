#!/usr/bin/env bash
# Print preview inside the main window: with the map pane active (F6), 文件(&F) > 打印预览(&V)
# by keyboard puts the preview in place of the panes, menu and toolbar; Esc brings the window
# back as it was, with the map pane still active (Ctrl+P opens the print dialog again). A click
# on the page zooms in, the second to the largest zoom, the third back to the whole page as it
# was. Two Page chosen there by its mnemonic is kept in the settings at exit.
for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"

readonly MAIN_TITLE="Untitled - Tessary2D地图编辑器"

# e2e_differing_pixels A B: how many pixels differ between two screenshots.
e2e_differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

e2e_start_xvfb
SETTINGS_FILE="$XDG_CONFIG_HOME/应用程序向导生成的本地应用程序/Tessary2D地图编辑器.conf"
e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "$MAIN_TITLE")
e2e_keys "$main" F6                    # the map pane answers the print commands
e2e_shot "before-preview"

e2e_keys "$main" alt+f v               # 文件(&F) > 打印预览(&V)
sleep 0.5
e2e_shot "preview"
changed=$(e2e_differing_pixels "$E2E_ARTIFACTS/before-preview.png" "$E2E_ARTIFACTS/preview.png")
[ "${changed%%.*}" -gt 10000 ] || e2e_fail "the window hardly changed ($changed pixels): no preview"

# The page lies in the middle of the 800 x 600 window. Clicks further apart than a double click.
e2e_click "$main" 400 300
sleep 0.6
e2e_shot "preview-zoomed"
zoomed=$(e2e_differing_pixels "$E2E_ARTIFACTS/preview.png" "$E2E_ARTIFACTS/preview-zoomed.png")
[ "${zoomed%%.*}" -gt 10000 ] || e2e_fail "a click on the page hardly zoomed ($zoomed pixels)"
e2e_click "$main" 400 300
sleep 0.6
e2e_click "$main" 400 300
sleep 0.6
e2e_shot "preview-zoomed-out"
back=$(e2e_differing_pixels "$E2E_ARTIFACTS/preview.png" "$E2E_ARTIFACTS/preview-zoomed-out.png")
[ "${back%%.*}" = 0 ] || e2e_fail "the third click left the page $back pixels off the whole page"
# Off the window, so that the panes get no hover outline when they come back.
xdotool mousemove 1100 900
e2e_keys "$main" alt+t                 # &Two Page
e2e_shot "preview-two-pages"

e2e_keys "$main" Escape
sleep 0.3
e2e_shot "after-preview"
left=$(e2e_differing_pixels "$E2E_ARTIFACTS/before-preview.png" "$E2E_ARTIFACTS/after-preview.png")
[ "${left%%.*}" = 0 ] || e2e_fail "after Esc the window differs from before in $left pixels"

e2e_keys "$main" ctrl+p
dialog=$(e2e_wait_window "Print")
e2e_keys "$dialog" Escape
e2e_wait_gone "Print"

e2e_keys "$main" alt+f x
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS"
grep -q '^PreviewPages=2' "$SETTINGS_FILE" || e2e_fail "Two Page was not kept: $(cat "$SETTINGS_FILE")"
echo "PASS; screenshots in $E2E_ARTIFACTS"
