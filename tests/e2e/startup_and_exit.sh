#!/usr/bin/env bash
# Start-up and ending as a person meets them: started from a folder without res/eraser.cur the
# editor says so before its window; started from the repository root it opens quietly, shows
# the about box from the menu by keyboard, and ends through "退出(&X)".
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"

readonly MAIN_TITLE="Untitled - Tessary2D地图编辑器"
readonly BOX_TITLE="Tessary2D地图编辑器"
readonly ABOUT_TITLE="关于 Tessary2D地图编辑器"

e2e_start_xvfb
# Set here, after e2e_start_xvfb chose the folder.
SETTINGS_FILE="$XDG_CONFIG_HOME/应用程序向导生成的本地应用程序/Tessary2D地图编辑器.conf"

# 1. No cursor file: the message comes first, the window only after it is answered.
elsewhere="$E2E_TMP/elsewhere"
mkdir -p "$elsewhere"
e2e_start_app "$elsewhere"
box=$(e2e_wait_window "$BOX_TITLE")
e2e_expect_no_window "$MAIN_TITLE" "the main window is on screen before the cursor message"
e2e_shot "cursor-message"
e2e_keys "$box" Return
e2e_wait_gone "$BOX_TITLE"
main=$(e2e_wait_window "$MAIN_TITLE")
e2e_keys "$main" alt+f x
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS after 退出(&X)"

# 2. From the repository root: no message, the about box by keyboard, then 退出(&X).
e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "$MAIN_TITLE")
sleep 0.5
e2e_expect_no_window "$BOX_TITLE" "a message box came although res/eraser.cur is there"
e2e_keys "$main" alt+h a
about=$(e2e_wait_window "$ABOUT_TITLE")
e2e_shot "about-box"
e2e_keys "$about" Return
e2e_wait_gone "$ABOUT_TITLE"
e2e_shot "main-window"
e2e_keys "$main" alt+f x
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS after 退出(&X)"
[ -f "$SETTINGS_FILE" ] || e2e_fail "no settings written at exit ($SETTINGS_FILE)"
grep -q '^PreviewPages=' "$SETTINGS_FILE" || e2e_fail "PreviewPages missing from the settings"

echo "PASS; screenshots in $E2E_ARTIFACTS"
