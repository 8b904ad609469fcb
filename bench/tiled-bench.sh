#!/usr/bin/env bash
# The 4096 x 4096 Tiled map of four layers that layered_map_bench makes (TMX, base64 + zlib,
# about 10 MB), taken through tessary2d-map convert (TMX -> TMJ and TMX -> TMX) beside Tiled's
# own `tiled --export-map` of the same file to the same formats, each a whole process with its
# wall time and peak resident memory; then the editor's steps on that map (layered_map_bench:
# open, brush click, save), and each of our figures as a ratio to Tiled's export.
# Usage: bench/tiled-bench.sh [BUILD_DIR]   (default: build, a RelWithDebInfo build with
#   -DTESSARY_BUILD_BENCH=ON). TESSARY_BENCH_RUNS (default 3) runs of each of our steps, the
#   median shown; TESSARY_BENCH_TILED_RUNS (default 1) of Tiled's, which take about 2 minutes.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
bin=$build/cli/tessary2d-map
editor=$build/bench/layered_map_bench
for program in "$bin" "$editor"; do
  [ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
done
command -v tiled >/dev/null || { echo "no tiled to compare with" >&2; exit 1; }
runs=${TESSARY_BENCH_RUNS:-3}
tiled_runs=${TESSARY_BENCH_TILED_RUNS:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -m 0700 runtime
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
export QT_QPA_PLATFORM=offscreen

"$editor" --write-map big.tmx
# The map's tileset image, 512 x 512 pixels (32 x 32 tiles of 16 x 16), for Tiled to load.
python3 - <<'PY'
import struct
w = h = 512
pixels = bytearray()
for y in range(h - 1, -1, -1):
    for x in range(w):
        pixels += bytes(((x % 16) * 16, (y % 16) * 16, ((y // 16) * 32 + x // 16) & 255))
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open("tiles.bmp", "wb").write(header + info + pixels)
PY

# timed RUNS LABEL COMMAND...: the median wall time of RUNS processes (the output removed
# before each) and the largest peak resident memory; also kept in results.txt.
timed() {
  local count=$1 label=$2 out=${*: -1}
  shift 2
  : >times.txt
  for ((i = 0; i < count; ++i)); do
    rm -f "$out"
    if ! /usr/bin/time -f "%e %U %S %M" -o time.txt "$@" >/dev/null 2>err.txt; then
      printf '%-28s failed: %s\n' "$label" "$(head -c 200 err.txt)"
      return
    fi
    cat time.txt >>times.txt
  done
  sort -n times.txt | awk -v label="$label" -v n="$count" '
    { wall[NR] = $1; user[NR] = $2; sys[NR] = $3; if ($4 > kib) kib = $4 }
    END { m = int((n + 1) / 2)
          printf "%-28s %8.2f s (user %.2f, sys %.2f) %8.1f MiB\n", label, wall[m], user[m], sys[m], kib / 1024
          print label "\t" wall[m] >> "results.txt" }'
}

echo "map: $(stat -c %s big.tmx) bytes, 4 layers of 4096 x 4096; medians of $runs (ours), $tiled_runs (Tiled)"
printf '%-28s %10s %22s %12s\n' step "wall" "" "peak RSS"
timed "$tiled_runs" "tiled --export-map -> tmx" tiled --export-map big.tmx tiled.tmx
timed "$tiled_runs" "tiled --export-map -> tmj" tiled --export-map big.tmx tiled.tmj
timed "$runs" "convert tmx -> tmj" "$bin" convert big.tmx ours.tmj
timed "$runs" "convert tmx -> tmx" "$bin" convert big.tmx ours.tmx

echo
"$editor" --benchmark_repetitions="$runs" --benchmark_out=editor.json \
  --benchmark_out_format=json 2>/dev/null | grep -v "^BM_.*_\(mean\|stddev\|cv\)"
python3 - <<'PY'
import json
results = dict(line.rstrip("\n").split("\t") for line in open("results.txt"))
tiled = {"tmx": float(results.get("tiled --export-map -> tmx", "nan")),
         "tmj": float(results.get("tiled --export-map -> tmj", "nan"))}
steps = [("convert tmx -> tmj", float(results.get("convert tmx -> tmj", "nan")), "tmj"),
         ("convert tmx -> tmx", float(results.get("convert tmx -> tmx", "nan")), "tmx")]
units = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
names = {"BM_OpenAsTheEditor": ("editor: open", "tmx"),
         "BM_BrushClickIntoDecoration": ("editor: brush click", None),
         "BM_SaveAsTmx": ("editor: save as TMX", "tmx"),
         "BM_SaveAsTmj": ("editor: save as TMJ", "tmj")}
# The median of each step's repetitions (a single run has no aggregates: the run itself).
medians = {}
for run in json.load(open("editor.json"))["benchmarks"]:
    name = run["run_name"].split("/")[0]
    if run["run_type"] == "aggregate" and run["aggregate_name"] != "median":
        continue
    if name in names and (run["run_type"] == "aggregate" or name not in medians):
        medians[name] = run["real_time"] * units[run["time_unit"]]
for name, (label, target) in names.items():
    if name in medians:
        steps.append((label, medians[name], target))
print("\n%-28s %12s %14s %10s" % ("step", "ours", "Tiled's export", "ratio"))
# A click has no counterpart in an export: its time alone.
for label, seconds, target in steps:
    if target is None:
        print("%-28s %10.4g s" % (label, seconds))
    else:
        print("%-28s %10.4g s %12.1f s %9.0fx" % (label, seconds, tiled[target], tiled[target] / seconds))
PY
