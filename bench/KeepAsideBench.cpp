// Keeping a 4096 x 4096 map of random tiles aside: the copy the GUI thread makes when the
// interval ends (the only time painting can be held up), and the write and read of the kept
// file that happen on the worker thread and at the next start.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "CTessaryDoc.h"
#include "KeptMap.h"
#include "RecoveryFile.h"

namespace {

constexpr uint32_t kSide = 4096;

class BenchDoc {
public:
    BenchDoc() {
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int32_t> tile(0, 255);
        m_doc.SetTileSize(16, 16);
        m_doc.UseTileset("/home/someone/maps/tiles.bmp", PixelSize{256, 256});
        m_doc.ResizeGrid(GridKeep::Fresh, kSide, kSide, RowAnchor::Top);
        for (uint32_t y = 0; y < kSide; ++y)
            for (uint32_t x = 0; x < kSide; ++x) m_doc.SetCell(x, y, tile(random));
        m_path = (std::filesystem::temp_directory_path() /
                  ("tessary-keep-bench-" + std::to_string(std::random_device{}()) + ".recovery"))
                     .string();
    }
    ~BenchDoc() { std::filesystem::remove(m_path); }
    BenchDoc(const BenchDoc&) = delete;
    BenchDoc& operator=(const BenchDoc&) = delete;

    KeptMap Copy() const {
        KeptMap map;
        CopyInto(map);
        return map;
    }
    // What the application hands the keeper on the GUI thread.
    void CopyInto(KeptMap& map) const {
        map.CopyContentOf(m_doc.Map());
        map.title = m_doc.GetTitle();
    }
    const std::string& Path() const { return m_path; }

private:
    CTessaryDoc m_doc;
    std::string m_path;
};

const BenchDoc& Doc() {
    static const BenchDoc doc;
    return doc;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide *
                            static_cast<int64_t>(sizeof(int16_t)));
}

void BM_GuiThreadCopy(benchmark::State& state) {
    for (auto _ : state) {
        KeptMap map = Doc().Copy();
        benchmark::DoNotOptimize(map.layers);
    }
    SetBytes(state);
}
BENCHMARK(BM_GuiThreadCopy)->Unit(benchmark::kMillisecond);

// Every keep-aside after the first: the storage of the map written last time is reused.
void BM_GuiThreadCopyIntoSpare(benchmark::State& state) {
    KeptMap spare = Doc().Copy();
    for (auto _ : state) {
        Doc().CopyInto(spare);
        benchmark::DoNotOptimize(spare.layers);
    }
    SetBytes(state);
}
BENCHMARK(BM_GuiThreadCopyIntoSpare)->Unit(benchmark::kMillisecond);

void BM_WorkerWrite(benchmark::State& state) {
    const KeptMap map = Doc().Copy();
    for (auto _ : state) {
        if (RecoveryFile::Write(Doc().Path(), map) != 0) state.SkipWithError("write failed");
    }
    SetBytes(state);
}
BENCHMARK(BM_WorkerWrite)->Unit(benchmark::kMillisecond);

void BM_ReadAtStart(benchmark::State& state) {
    if (RecoveryFile::Write(Doc().Path(), Doc().Copy()) != 0) state.SkipWithError("write failed");
    for (auto _ : state) {
        auto map = RecoveryFile::Read(Doc().Path());
        if (!map) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(map);
    }
    SetBytes(state);
}
BENCHMARK(BM_ReadAtStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
