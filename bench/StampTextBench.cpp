// The clipboard's two texts of a 4096 x 4096 block of random tiles, one in eight flipped: the
// editor's cells text and the map text, each written and read back, in wall time.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "StampText.h"

namespace {

constexpr uint32_t kSide = 4096;

TileStamp RandomStamp() {
    CellGrid cells;
    // A refused size yields an empty stamp, so the benchmarks would then run on no cells.
    if (!cells.Reset(kSide, kSide)) return {};
    uint64_t state = 1;
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            // The unsigned product wraps modulo 2^64, and the fixed start value gives the same
            // cells, and so the same texts, in each run.
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // The low bits of such a generator repeat after short periods, so the tile comes from
            // the top 31; the remainder is 0 to 399, which leaves no cell with a negative tile.
            const auto tile = static_cast<int32_t>((state >> 33) % 400);
            const auto flips = static_cast<TileFlips>((state >> 20) % 8 == 0 ? kFlipHorizontal : 0);
            cells.SetFlipped(x, y, tile, flips);
        }
    }
    return TileStamp(std::move(cells));
}

const TileStamp& Stamp() {
    // Built on the first call and then shared, so that the written and the read texts come from
    // the same cells.
    static const TileStamp stamp = RandomStamp();
    return stamp;
}

template <std::string (*Write)(const TileStamp&)>
void BM_Write(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Write(Stamp()));
}

template <std::string (*Write)(const TileStamp&),
          StampTextReading (*Read)(std::string_view, uint64_t)>
void BM_Read(benchmark::State& state) {
    // Written ahead of the loop, so that only the reading is timed.
    const std::string text = Write(Stamp());
    for (auto _ : state) {
        const StampTextReading reading = Read(text, kMaxMapCells);
        // A refusal is reported as an error, as its short time would otherwise pass for a fast
        // read.
        if (!reading.Ok()) state.SkipWithError("the text was refused");
        benchmark::DoNotOptimize(reading.stamp.CellCount());
    }
}

}  // namespace

BENCHMARK(BM_Write<&StampText::CellsText>)
    ->Name("CellsText/write/4096x4096")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read<&StampText::CellsText, &StampText::FromCellsText>)
    ->Name("CellsText/read/4096x4096")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write<&StampText::MapText>)
    ->Name("MapText/write/4096x4096")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read<&StampText::MapText, &StampText::FromMapText>)
    ->Name("MapText/read/4096x4096")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
