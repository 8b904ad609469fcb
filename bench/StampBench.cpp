// A 4096 x 4096 block of cells as the selection and stamp commands handle it: the copy of a
// selection of the whole of a map of varied, partly flipped tiles, its paste onto another map
// with the undo step kept, the undo of that, each mirror and turn of the copied stamp, and the
// erase of the selection. Each is to stay well under a second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "CTessaryDoc.h"
#include "TileStamp.h"

namespace {

constexpr uint32_t kSide = 4096;

// The cells are filled in place, a map just opened, so that making it takes no history.
void StartMap(CTessaryDoc& doc, bool varied) {
    doc.ResizeGrid(GridKeep::Fresh, kSide, kSide, RowAnchor::Top);
    if (!varied) return;
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int32_t> tile(0, 255);
    std::uniform_int_distribution<int> flips(0, 7);
    CellGrid& cells = doc.CellsToFill();
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            // One cell in eight flipped, in any of the seven ways.
            const int flip = flips(random);
            cells.SetFlipped(x, y, tile(random),
                             static_cast<TileFlips>(flip == 0 ? flips(random) : 0));
        }
    }
}

struct Source {
    Source() {
        StartMap(doc, true);
        doc.Selection().SelectAll();
        stamp = doc.CopyCells(doc.Selection());
    }
    CTessaryDoc doc;
    TileStamp stamp;
};

Source& TheSource() {
    static Source source;
    return source;
}

void SetCells(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide);
}

void BM_CopySelection(benchmark::State& state) {
    Source& source = TheSource();
    for (auto _ : state) {
        TileStamp stamp = source.doc.CopyCells(source.doc.Selection());
        benchmark::DoNotOptimize(stamp);
    }
    SetCells(state);
}
BENCHMARK(BM_CopySelection)->Unit(benchmark::kMillisecond);

// Onto an empty map, so that every cell changes and goes into the step.
void BM_PasteKeepingItsStep(benchmark::State& state) {
    const TileStamp& stamp = TheSource().stamp;
    CTessaryDoc doc;
    StartMap(doc, false);
    for (auto _ : state) {
        if (!doc.PasteStamp({0, 0}, stamp)) state.SkipWithError("paste refused");
        state.PauseTiming();
        state.counters["step_bytes"] = static_cast<double>(doc.History().Bytes());
        if (!doc.Undo()) state.SkipWithError("undo refused");
        state.ResumeTiming();
    }
    SetCells(state);
}
BENCHMARK(BM_PasteKeepingItsStep)->Unit(benchmark::kMillisecond);

void BM_UndoPaste(benchmark::State& state) {
    const TileStamp& stamp = TheSource().stamp;
    CTessaryDoc doc;
    StartMap(doc, false);
    for (auto _ : state) {
        state.PauseTiming();
        if (!doc.PasteStamp({0, 0}, stamp)) state.SkipWithError("paste refused");
        state.ResumeTiming();
        if (!doc.Undo()) state.SkipWithError("undo refused");
    }
    SetCells(state);
}
BENCHMARK(BM_UndoPaste)->Unit(benchmark::kMillisecond);

template <TileStamp (TileStamp::*Motion)() const>
void BM_Move(benchmark::State& state) {
    const TileStamp& stamp = TheSource().stamp;
    for (auto _ : state) {
        TileStamp moved = (stamp.*Motion)();
        benchmark::DoNotOptimize(moved);
    }
    SetCells(state);
}
BENCHMARK_TEMPLATE(BM_Move, &TileStamp::MirroredHorizontally)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Move, &TileStamp::MirroredVertically)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Move, &TileStamp::TurnedClockwise)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Move, &TileStamp::TurnedCounterclockwise)->Unit(benchmark::kMillisecond);

// The cut of the whole selection, its step kept; the undo that brings the cells back is not
// timed.
void BM_EraseSelection(benchmark::State& state) {
    Source& source = TheSource();
    for (auto _ : state) {
        if (!source.doc.EraseCells(source.doc.Selection(), EditKind::Cut))
            state.SkipWithError("erase refused");
        state.PauseTiming();
        if (!source.doc.Undo()) state.SkipWithError("undo refused");
        state.ResumeTiming();
    }
    SetCells(state);
}
BENCHMARK(BM_EraseSelection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
