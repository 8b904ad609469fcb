// Reading and writing a 4096 x 4096 map of random tiles, in memory and through a file, beside a
// memchr scan for every "|" of the same bytes. Each figure is printed as a ratio to that scan,
// so that it can be judged on any machine.

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CMemoryArchiveStream.h"
#include "CTessaryDoc.h"
#include "HeapCounter.h"
#include "ReadMapText.h"

namespace {

constexpr uint32_t kSide = 4096;
constexpr int32_t kTilesInSet = 256;

// Writes straight to a file; the archive does the buffering.
class FileStream : public IArchiveStream {
public:
    explicit FileStream(const std::filesystem::path& path)
        : m_file(std::fopen(path.c_str(), "wb")) {
        if (m_file) std::setvbuf(m_file, nullptr, _IONBF, 0);
    }
    ~FileStream() override {
        if (m_file) std::fclose(m_file);
    }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    int Write(const char* data, std::size_t size) override {
        if (std::fwrite(data, 1, size, m_file) == size) return 0;
        return errno != 0 ? errno : EIO;
    }

private:
    std::FILE* m_file;
};

// The map every benchmark works on: a document of random tiles, its text, and that text in a
// file of a temporary folder.
class BenchMap {
public:
    BenchMap() {
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int32_t> tile(0, kTilesInSet - 1);
        m_doc.ResizeGrid(GridKeep::Fresh, kSide, kSide, RowAnchor::Top);
        for (uint32_t y = 0; y < kSide; ++y)
            for (uint32_t x = 0; x < kSide; ++x) m_doc.SetCell(x, y, tile(random));
        CMemoryArchiveStream stream(80u << 20);
        {
            CArchive ar(stream, CArchive::store);
            m_doc.Serialize(ar);
        }
        m_text = stream.Bytes();

        m_folder = std::filesystem::temp_directory_path() /
                   ("tessary-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directory(m_folder);
        m_file = m_folder / "map";
        FileStream file(m_file);
        file.Write(m_text.data(), m_text.size());
    }
    ~BenchMap() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    CTessaryDoc& Doc() { return m_doc; }
    const std::string& Text() const { return m_text; }
    const std::filesystem::path& File() const { return m_file; }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    CTessaryDoc m_doc;
    std::string m_text;
    std::filesystem::path m_folder;
    std::filesystem::path m_file;
};

BenchMap& TheMap() {
    static BenchMap map;
    return map;
}

void CountBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(TheMap().Text().size()));
}

void BM_ScanForSeparators(benchmark::State& state) {
    const std::string& text = TheMap().Text();
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        const char* next = text.data();
        const char* end = next + text.size();
        while ((next = static_cast<const char*>(std::memchr(next, '|', end - next)))) {
            ++found;
            ++next;
        }
        benchmark::DoNotOptimize(found);
    }
    if (found != std::size_t{kSide - 1} * kSide + 1) state.SkipWithError("wrong separator count");
    CountBytes(state);
}

// Opens as the open command does: the header, a fresh grid of its size, then the cells. Reports
// the grid's bytes per cell and the most heap the reading held beside the grid.
void ReadMap(benchmark::State& state, ReadMapText& reader, const std::size_t heldBefore) {
    CTessaryDoc doc;
    const MapHeader header = reader.ReadHeader();
    if (!header.Ok() ||
        doc.ResizeGrid(GridKeep::Fresh, static_cast<uint32_t>(header.columns),
                       static_cast<uint32_t>(header.rows), RowAnchor::Top) != GridResult::Ok ||
        reader.ReadCells(doc.CellsToFill(), header.columns, header.rows).damaged) {
        state.SkipWithError("the map did not read");
        return;
    }
    const std::size_t gridBytes = doc.Grid().capacity() * sizeof(int32_t);
    state.counters["grid_bytes_per_cell"] = static_cast<double>(gridBytes) / doc.Grid().size();
    state.counters["heap_beside_grid"] =
        static_cast<double>(HeapCounter::Peak() - heldBefore - gridBytes);
    state.PauseTiming();
    if (doc.Grid() != TheMap().Doc().Grid()) state.SkipWithError("the cells differ");
    state.ResumeTiming();
}

void BM_ReadInMemory(benchmark::State& state) {
    const std::string& text = TheMap().Text();
    for (auto _ : state) {
        const std::size_t heldBefore = HeapCounter::Held();
        HeapCounter::ResetPeak();
        ReadMapText reader = ReadMapText::FromBytes(text);
        ReadMap(state, reader, heldBefore);
    }
    CountBytes(state);
}

void BM_ReadFromFile(benchmark::State& state) {
    const std::string path = TheMap().File().string();
    for (auto _ : state) {
        const std::size_t heldBefore = HeapCounter::Held();
        HeapCounter::ResetPeak();
        ReadMapText reader(path);
        ReadMap(state, reader, heldBefore);
    }
    CountBytes(state);
}

void BM_WriteInMemory(benchmark::State& state) {
    CTessaryDoc& doc = TheMap().Doc();
    for (auto _ : state) {
        CMemoryArchiveStream stream(TheMap().Text().size());
        {
            CArchive ar(stream, CArchive::store);
            doc.Serialize(ar);
        }
        state.PauseTiming();
        if (stream.Bytes() != TheMap().Text()) state.SkipWithError("the text differs");
        state.ResumeTiming();
    }
    CountBytes(state);
}

void BM_WriteToFile(benchmark::State& state) {
    CTessaryDoc& doc = TheMap().Doc();
    const std::filesystem::path path = TheMap().Folder() / "saved";
    for (auto _ : state) {
        FileStream file(path);
        CArchive ar(file, CArchive::store);
        doc.Serialize(ar);
        ar.Flush();
        if (!file.IsOpen() || ar.Failed()) state.SkipWithError("the file was not written");
    }
    if (std::filesystem::file_size(path) != TheMap().Text().size()) {
        state.SkipWithError("the file has the wrong size");
    }
    CountBytes(state);
}

BENCHMARK(BM_ScanForSeparators)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteToFile)->Unit(benchmark::kMillisecond);

// The console report, followed by each figure as a ratio to the scan and against its target.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (run.error_occurred || rate == run.counters.end()) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            m_rates[run.run_name.function_name] = rate->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto scan = m_rates.find("BM_ScanForSeparators");
        if (scan == m_rates.end()) return;
        std::printf("\n%zu bytes of map text; memchr scan %.0f MB/s\n", TheMap().Text().size(),
                    scan->second / 1e6);
        for (const auto& [name, target] : kTargets) {
            const auto rate = m_rates.find(name);
            if (rate == m_rates.end()) continue;
            const double ratio = rate->second / scan->second;
            const bool met = ratio >= target;
            m_allMet = m_allMet && met;
            std::printf("%-18s %7.0f MB/s  %.2fx of the scan  (target %.2fx: %s)\n", name,
                        rate->second / 1e6, ratio, target, met ? "met" : "MISSED");
        }
    }

    bool AllTargetsMet() const { return m_allMet; }

private:
    static constexpr std::pair<const char*, double> kTargets[] = {
        {"BM_ReadInMemory", 0.33},
        {"BM_ReadFromFile", 0.33},
        {"BM_WriteInMemory", 0.5},
        {"BM_WriteToFile", 0.5},
    };
    std::map<std::string, double> m_rates;
    bool m_allMet = true;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TheMap();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AllTargetsMet() ? 0 : 1;
}
