// The compositor on a 1920 x 1080 window of a 4096 x 4096 map of 16 x 16 tiles, at every zoom
// of the view, scrolled into the middle as ViewPaintBench's view is: one layer (the map the
// editor has today, the same cells as ViewPaintBench), and the same with a second layer at half
// opacity painted in one cell of eight. The pixels only: no widget, no outlines.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "MapCompositor.h"
#include "MapModel.h"
#include "ZoomLevel.h"

namespace {

constexpr uint32_t kTile = 16;
constexpr uint32_t kSide = 4096;
constexpr int64_t kViewWidth = 1920;
constexpr int64_t kViewHeight = 1080;

// BenchTileset's pixels: 256 x 256, 256 tiles of 16, red and green the position.
std::vector<uint32_t> TilesetPixels() {
    std::vector<uint32_t> pixels(256 * 256);
    for (uint32_t y = 0; y < 256; ++y) {
        for (uint32_t x = 0; x < 256; ++x)
            pixels[y * 256 + x] = 0xff000000u | x << 16 | y << 8 | ((x ^ y) & 0xffu);
    }
    return pixels;
}

// ViewPaintBench's map: its cells random tiles, one in five of them empty.
struct BenchMap {
    explicit BenchMap(bool secondLayer) {
        map.SetCellSize(kTile, kTile);
        map.Reset(kSide, kSide);
        map.AddLayer("ground");
        map.AddTileset(Tileset("tiles.bmp", {256, 256}, {kTile, kTile, 0, 0}));
        std::mt19937 random(kSide);
        std::uniform_int_distribution<int32_t> tile(-64, 255);
        CellGrid& cells = map.CellsToFill(0);
        for (uint32_t row = 0; row < kSide; ++row) {
            for (uint32_t column = 0; column < kSide; ++column)
                cells.Set(column, row, std::max(tile(random), -1));
        }
        if (!secondLayer) return;
        map.AddLayer("over");
        map.SetLayerOpacity(1, 0.5);
        CellGrid& over = map.CellsToFill(1);
        for (uint32_t row = 0; row < kSide; ++row) {
            for (uint32_t column = 0; column < kSide; ++column) {
                if (random() % 8 == 0) over.Set(column, row, tile(random) & 0xff);
            }
        }
    }

    MapModel map;
    std::vector<uint32_t> pixels = TilesetPixels();
};

const BenchMap& TheMap(bool secondLayer) {
    static const BenchMap one(false);
    static const BenchMap two(true);
    return secondLayer ? two : one;
}

std::optional<ZoomLevel> ZoomOf(int percent) {
    std::optional<ZoomLevel> zoom = ZoomLevel();
    while (zoom && zoom->Percent() > percent) zoom = zoom->ZoomedOut(kTile, kTile);
    while (zoom && zoom->Percent() < percent) zoom = zoom->ZoomedIn(kTile, kTile);
    if (zoom && zoom->Percent() != percent) return std::nullopt;
    return zoom;
}

// Arguments: the zoom in percent, 1 for the second layer.
void BM_ComposeWindow(benchmark::State& state) {
    const std::optional<ZoomLevel> zoom = ZoomOf(static_cast<int>(state.range(0)));
    if (!zoom) {
        state.SkipWithError("no such zoom");
        return;
    }
    const BenchMap& bench = TheMap(state.range(1) != 0);
    const std::vector<PixelBuffer> tilesets = {{bench.pixels.data(), 256, 256, 256}};
    const DeviceScale scale = zoom->ScaleFor(kTile, kTile);
    const WidePixelSize extent = MapCompositor::DeviceExtent(bench.map, scale);
    const int64_t left = std::min(extent.width / 2, extent.width - kViewWidth);
    const int64_t top = std::min(extent.height / 2, extent.height - kViewHeight);
    const WidePixelRect window{left, top, left + kViewWidth, top + kViewHeight};
    std::vector<uint32_t> frame(std::size_t{kViewWidth} * kViewHeight);
    MapCompositor compositor;
    for (auto _ : state) {
        compositor.Compose(bench.map, tilesets, window, scale,
                           {frame.data(), std::size_t{kViewWidth}, PixelAlpha::Premultiplied});
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kViewWidth * kViewHeight);
}

BENCHMARK(BM_ComposeWindow)
    ->ArgsProduct({{25, 33, 50, 67, 100, 150, 200, 300, 400, 600, 800}, {0, 1}})
    ->ArgNames({"zoom", "layers2"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
