#!/usr/bin/env bash
# Unsaved work survives a crash: a map is painted, kept aside by the editor, and the editor is
# killed with SIGKILL; the next start offers the map, Yes brings it back, and saving it gives
# the bytes the painted map would have given.
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

e2e_start_xvfb
work="$E2E_TMP/work"
mkdir -p "$work"
kept_folder="$XDG_STATE_HOME/应用程序向导生成的本地应用程序/Tessary2D地图编辑器"

e2e_start_app "$TESSARY_SOURCE_DIR"
main=$(e2e_wait_window "Untitled - Tessary2D地图编辑器")
e2e_paint_kept_map "$main"
e2e_shot "painted"

# The editor keeps the map aside within its interval of 10 seconds.
for _ in $(seq 200); do
  compgen -G "$kept_folder/*.recovery" >/dev/null && break
  sleep 0.1
done
compgen -G "$kept_folder/*.recovery" >/dev/null || e2e_fail "no map kept aside in $kept_folder"
sleep 0.5
kill -9 "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true
E2E_APP_PID=""

e2e_restore_kept_map "$work/restored.map"
main=$(e2e_wait_window "restored.map - Tessary2D地图编辑器")
e2e_keys "$main" alt+f x
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS"
left=$(ls -A "$kept_folder")
[ -z "$left" ] || e2e_fail "files left in the state folder: $left"
echo "PASS; screenshots in $E2E_ARTIFACTS"
