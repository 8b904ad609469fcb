#!/usr/bin/env bash
# Times whole tessary2d-map processes on large maps and reports each one's peak memory:
#   check, info and convert of a 4096 x 4096 map of two-digit tiles (about 60 MB of map text)
#   to and from CSV (and TMX with CSV data, where the build has TMX), render of a
#   1024 x 1024 map of 16 x 16 tiles (a 16384 x 16384 image), and render of the 4096 x 4096 map
#   in tiles of one pixel, whose peak is the map's cells rather than the image's rows.
# Usage: bench/cli-bench.sh [BUILD_DIR]   (default: build, a RelWithDebInfo build)
# With TESSARY_BENCH_TILED=1 it also times Tiled's own --export-map of the same grid as TMX.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bin=$build/cli/tessary2d-map
[ -x "$bin" ] || { echo "no $bin: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

python3 - <<'PY'
import random, struct
random.seed(11)
# 4096 x 4096 cells of 10..99 (tiles 9..98): every cell two digits.
rows = ["|".join("%02d" % random.randrange(10, 100) for _ in range(4096)) for _ in range(256)]
with open("big.map", "w", newline="") as f:
    f.write("4096|4096\r\n")
    f.write("\r\n".join(rows[random.randrange(256)] for _ in range(4096)))
# 1024 x 1024 cells of tiles 0..255 and some empty ones.
small = ["|".join("%02d" % random.randrange(0, 257) for _ in range(1024)) for _ in range(64)]
with open("render.map", "w", newline="") as f:
    f.write("1024|1024\r\n")
    f.write("\r\n".join(small[random.randrange(64)] for _ in range(1024)))
# A 256 x 256 tileset of 16 x 16 tiles, 24 bits a pixel, bottom-up.
w = h = 256
pixels = bytearray()
for y in range(h - 1, -1, -1):
    for x in range(w):
        tile = (y // 16) * 16 + x // 16
        pixels += bytes(((x % 16) * 16, (y % 16) * 16, tile))
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open("tiles.bmp", "wb").write(header + info + pixels)
PY

# run LABEL COMMAND...: the wall time and peak resident memory of one process.
run() {
  local label=$1
  shift
  if ! /usr/bin/time -f "%e %M" -o time.txt "$@" >/dev/null 2>err.txt; then
    printf '%-34s failed: %s\n' "$label" "$(head -c 200 err.txt)"
    return
  fi
  read -r seconds kib <time.txt
  printf '%-34s %7.2f s %8.1f MB\n' "$label" "$seconds" "$(echo "$kib / 1024" | bc -l)"
}

grid_mb=$(echo "4096 * 4096 * 4 / 1048576" | bc)
echo "map text: $(stat -c %s big.map) bytes; grid: $grid_mb MB (4 bytes a cell)"
printf '%-34s %9s %11s\n' "step" "time" "peak RSS"
run "check 4096x4096" "$bin" check big.map
run "info 4096x4096" "$bin" info big.map
run "convert map -> csv" "$bin" convert big.map big.csv
run "convert csv -> map" "$bin" convert big.csv back.map
cmp -s back.map <("$bin" convert big.map -) && echo "  (csv round trip byte-identical)"
if "$bin" convert render.map probe.tmx --tileset tiles.bmp --tile-size 16x16 2>/dev/null; then
  run "convert map -> tmx (csv data)" "$bin" convert big.map big.tmx --tileset tiles.bmp \
    --tile-size 16x16
  run "convert tmx -> map" "$bin" convert big.tmx back2.map
  cmp -s back2.map back.map && echo "  (tmx round trip byte-identical)"
  if [ "${TESSARY_BENCH_TILED:-0}" = 1 ] && command -v tiled >/dev/null; then
    run "tiled --export-map tmx -> tmx" env QT_QPA_PLATFORM=offscreen tiled --export-map \
      big.tmx tiled-out.tmx
  fi
else
  echo "(this build has no TMX format: the TMX steps are left out)"
fi
run "render 1024x1024 of 16x16 tiles" "$bin" render render.map out.png --tileset tiles.bmp \
  --tile-size 16x16
echo "  png: $(stat -c %s out.png) bytes"
run "render with --grid" "$bin" render render.map out-grid.png --tileset tiles.bmp \
  --tile-size 16x16 --grid
run "render 4096x4096 of 1x1 tiles" "$bin" render big.map big.png --tileset tiles.bmp \
  --tile-size 1x1
