#!/usr/bin/env bash
# The Debian package made from this build folder: its dependencies come from dpkg-shlibdeps,
# it holds the installed tree under /usr, and lintian finds no error in it.
#   TESSARY_BUILD_DIR   the configured and built build folder
#   TESSARY_HAS_MAP     1 when the command-line companion is built
set -euo pipefail
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$TESSARY_BUILD_DIR/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$scratch"/tessary2d_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no tessary2d_*.deb: $(ls "$scratch")"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6widgets6 libstdc++6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$scratch/contents"
for file in ./usr/bin/tessary2d ./usr/share/tessary2d/eraser.cur \
  ./usr/share/applications/io.github.tessary2d.Tessary2D.desktop \
  ./usr/share/man/man1/tessary2d.1.gz ./usr/share/doc/tessary2d/copyright \
  ./usr/share/doc/tessary2d/changelog.Debian.gz; do
  grep -qxF "$file" "$scratch/contents" || fail "the package lacks $file"
done
if [ "${TESSARY_HAS_MAP:-0}" = 1 ]; then
  for file in ./usr/bin/tessary2d-map ./usr/share/man/man1/tessary2d-map.1.gz; do
    grep -qxF "$file" "$scratch/contents" || fail "the package lacks $file"
  done
fi

# A file manager opens a map through the packaged desktop entry.
dpkg-deb --fsys-tarfile "$deb" |
  tar -xO ./usr/share/applications/io.github.tessary2d.Tessary2D.desktop >"$scratch/entry"
grep -qx 'MimeType=application/x-tiled-tmx;' "$scratch/entry" ||
  fail "the packaged desktop entry does not declare Tiled's TMX type"
grep -qx 'Exec=tessary2d --open %f' "$scratch/entry" ||
  fail "the packaged desktop entry's Exec is not 'tessary2d --open %f': $(grep Exec "$scratch/entry")"

# Errors fail; the warnings left are explained in the README.
lintian --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>&1 || true
grep -v 'running with root privileges' "$scratch/lintian.log" || true
if grep -q '^E: ' "$scratch/lintian.log"; then
  fail "lintian found errors"
fi
echo "PASS: $(basename "$deb")"
