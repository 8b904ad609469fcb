#!/usr/bin/env bash
# A map opened in one step from the command line with --tileset and --tile-size: no dialog, a
# cell painted, Ctrl+S writing the same file back, compared byte for byte; and a bad
# --tile-size refused before any window.
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_map.sh"

e2e_start_xvfb
e2e_worked_example

e2e_start_app "$TESSARY_SOURCE_DIR" "$work/level.map" --tileset "$tileset" --tile-size 32x32
main=$(e2e_wait_window "level.map - Tessary2D地图编辑器")
e2e_shot "opened"

e2e_click_palette_tile "$main" 1 0     # tile 1, written 02
e2e_click_cell "$main" 1 1
e2e_keys "$main" ctrl+s
for _ in $(seq 100); do
  printf '3|2\r\n01|00|06\r\n00|02|00' | cmp -s - "$work/level.map" && break
  sleep 0.1
done
printf '3|2\r\n01|00|06\r\n00|02|00' | cmp - "$work/level.map" ||
  e2e_fail "saved map differs: $(od -c "$work/level.map")"
e2e_shot "saved"
e2e_keys "$main" alt+f x                # saved: no prompt
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS"

# A bad value is refused before any window, as a usage error.
status=0
"$TESSARY_BIN" "$work/level.map" --tileset "$tileset" --tile-size 0x5 >"$E2E_TMP/out" \
  2>"$E2E_TMP/err" || status=$?
[ "$status" = 2 ] || e2e_fail "exit status $status for --tile-size 0x5"
grep -q -- '--tile-size' "$E2E_TMP/err" || e2e_fail "no message: $(cat "$E2E_TMP/err")"
[ ! -s "$E2E_TMP/out" ] || e2e_fail "standard output: $(cat "$E2E_TMP/out")"
echo "PASS; screenshots in $E2E_ARTIFACTS"
