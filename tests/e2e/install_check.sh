#!/usr/bin/env bash
# The installed tree: `cmake --install` into a scratch prefix holds every file a desktop needs,
# the desktop entry, metadata and manual pages pass their validators, --help and --version
# answer without a display, and the installed editor started from a folder without res/ finds
# its eraser cursor in the installed data folder (no message box comes).
#   TESSARY_BUILD_DIR   the configured and built build folder
#   TESSARY_HAS_MAP     1 when the command-line companion is built (its program and page too)
for tool in Xvfb xdotool import desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
TESSARY_BIN=unset
source "$(dirname "$0")/e2e_lib.sh"

readonly APP_ID=io.github.tessary2d.Tessary2D
prefix="$E2E_TMP/prefix with space"
cmake --install "$TESSARY_BUILD_DIR" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
  { cat "$E2E_TMP/install.log" >&2; e2e_fail "cmake --install failed"; }

expected=(
  bin/tessary2d
  share/tessary2d/eraser.cur
  share/applications/$APP_ID.desktop
  share/metainfo/$APP_ID.metainfo.xml
  share/icons/hicolor/scalable/apps/$APP_ID.svg
  share/man/man1/tessary2d.1.gz
  share/doc/tessary2d/README.md
  share/doc/tessary2d/LICENSE
  share/doc/tessary2d/copyright
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
done
if [ "${TESSARY_HAS_MAP:-0}" = 1 ]; then
  expected+=(bin/tessary2d-map share/man/man1/tessary2d-map.1.gz)
else
  echo "note: tessary2d-map is not built; its program and page are not checked"
fi
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || e2e_fail "cmake --install left out $file"
done
[ -x "$prefix/bin/tessary2d" ] || e2e_fail "bin/tessary2d is not executable"
cmp -s "$prefix/share/tessary2d/eraser.cur" "$TESSARY_SOURCE_DIR/res/eraser.cur" ||
  e2e_fail "the installed eraser.cur differs from res/eraser.cur"
for size in 16 32 48 64 128 256; do
  actual=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
  [ "$actual" = "${size}x${size}" ] || e2e_fail "the ${size} px icon is $actual"
done

# Validators: hints are allowed (the two main categories are wanted), warnings and errors not.
desktop="$prefix/share/applications/$APP_ID.desktop"
desktop-file-validate "$desktop" >"$E2E_TMP/desktop.log" 2>&1 ||
  { cat "$E2E_TMP/desktop.log" >&2; e2e_fail "desktop-file-validate failed"; }
if grep -v ': hint: ' "$E2E_TMP/desktop.log" | grep -q .; then
  cat "$E2E_TMP/desktop.log" >&2
  e2e_fail "desktop-file-validate complains"
fi
grep -qx 'Exec=tessary2d --open %f' "$desktop" ||
  e2e_fail "the desktop entry's Exec is not 'tessary2d --open %f'"
grep -qx "Icon=$APP_ID" "$desktop" || e2e_fail "the desktop entry names another icon"
# Tiled's own type for TMX maps, which the editor opens.
grep -qx 'MimeType=application/x-tiled-tmx;' "$desktop" ||
  e2e_fail "the desktop entry does not declare Tiled's TMX type"
grep -q '<mediatype>application/x-tiled-tmx</mediatype>' \
  "$prefix/share/metainfo/$APP_ID.metainfo.xml" ||
  e2e_fail "the metainfo does not declare Tiled's TMX type"
appstreamcli validate --no-net "$prefix/share/metainfo/$APP_ID.metainfo.xml" \
  >"$E2E_TMP/appstream.log" 2>&1 ||
  { cat "$E2E_TMP/appstream.log" >&2; e2e_fail "appstreamcli validate failed"; }
if grep -qE '^(E|W): ' "$E2E_TMP/appstream.log"; then
  cat "$E2E_TMP/appstream.log" >&2
  e2e_fail "appstreamcli validate complains"
fi
for page in "$prefix"/share/man/man1/*.1.gz; do
  out=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$E2E_TMP/page.txt") ||
    e2e_fail "man -l $(basename "$page") failed: $out"
  [ -z "$out" ] || e2e_fail "man -l $(basename "$page") warns: $out"
  grep -q '^NAME' "$E2E_TMP/page.txt" || e2e_fail "$(basename "$page") has no NAME section"
done

# --help and --version need no display and open no window.
for option in --help --version; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/tessary2d" "$option" \
    >"$E2E_TMP/out" 2>"$E2E_TMP/err" || e2e_fail "tessary2d $option failed: $(cat "$E2E_TMP/err")"
  [ -s "$E2E_TMP/out" ] || e2e_fail "tessary2d $option printed nothing on standard output"
  [ ! -s "$E2E_TMP/err" ] || e2e_fail "tessary2d $option wrote to standard error: $(cat "$E2E_TMP/err")"
done
grep -q '^Usage: tessary2d' "$E2E_TMP/out" && e2e_fail "--version printed the help"
grep -q '1\.0\.0\.1' "$E2E_TMP/out" || e2e_fail "--version does not name 1.0.0.1"

# The installed editor, from a folder without res/: the cursor comes from share/tessary2d.
readonly MAIN_TITLE="Untitled - Tessary2D地图编辑器"
readonly BOX_TITLE="Tessary2D地图编辑器"
TESSARY_BIN="$prefix/bin/tessary2d"
e2e_start_xvfb
elsewhere="$E2E_TMP/elsewhere"
mkdir -p "$elsewhere"
e2e_start_app "$elsewhere"
main=$(e2e_wait_window "$MAIN_TITLE")
sleep 0.5
e2e_expect_no_window "$BOX_TITLE" \
  "the cursor message came although the installed tree has eraser.cur"
e2e_shot "installed-main-window"
e2e_keys "$main" alt+f x
e2e_wait_exit
[ "$E2E_EXIT_STATUS" = 0 ] || e2e_fail "exit status $E2E_EXIT_STATUS after 退出(&X)"

echo "PASS; screenshots in $E2E_ARTIFACTS"
