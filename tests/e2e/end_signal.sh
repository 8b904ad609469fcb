#!/usr/bin/env bash
# SIGTERM ends the editor as closing its window does, without asking: a map painted moments
# before (well inside the keep-aside interval) while the Save As dialog is open is kept, the
# next start offers it, Yes brings it back, and saving it gives the bytes the painted map would
# have given. A SIGTERM with nothing unsaved then ends the editor leaving nothing behind.
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

e2e_start_xvfb
work="$E2E_TMP/work"
mkdir -p "$work"
kept_folder="$XDG_STATE_HOME/应用程序向导生成的本地应用程序/Tessary2D地图编辑器"

# e2e_end_with_signal SIGNAL: sends the signal, waits for the end, and checks its status.
e2e_end_with_signal() {
  kill "-$1" "$E2E_APP_PID"
  e2e_wait_exit
  [ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS after SIG$1"
}

e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "Untitled - Tessary2D地图编辑器")
e2e_paint_kept_map "$main"
e2e_keys "$main" ctrl+s
e2e_wait_window "Save As" >/dev/null
e2e_shot "save-dialog-open"
e2e_end_with_signal TERM
compgen -G "$kept_folder/*.recovery" >/dev/null || e2e_fail "no map kept in $kept_folder"

saved="$work/restored.map"
e2e_restore_kept_map "$saved"

e2e_end_with_signal TERM
left=$(ls -A "$kept_folder")
[ -z "$left" ] || e2e_fail "files left in the state folder: $left"
cmp "$saved" "$E2E_TMP/expected.map" || e2e_fail "the saved map changed at the end"
echo "PASS; screenshots in $E2E_ARTIFACTS"
