// Reading and writing map text of 64², 1024², 4096² and 16384² random cells, each with two-digit
// and with three-digit cells, in memory and through files, all in wall time. Each figure is
// printed beside the floor of the same map: reading its file into memory and one pass over every
// byte, which no reader or writer of the whole text can beat.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CArchive.h"
#include "CMemoryArchiveStream.h"
#include "CTessaryDoc.h"
#include "HeapCounter.h"
#include "ReadMapText.h"
#include "RegularFile.h"

namespace {

struct MapShape {
    uint32_t side;
    int digits;  // of every cell: 2 for the tiles 0 to 98, 3 for 99 to 998

    std::string Name() const {
        return std::to_string(side) + "x" + std::to_string(side) + "/" + std::to_string(digits) +
               "digits";
    }
    // The map text's size: a cell's digits and its separator or line end, CR LF counting two.
    uint64_t TextBytes() const {
        return uint64_t{side} * side * static_cast<uint64_t>(digits + 1) + side + 16;
    }
};

constexpr MapShape kShapes[] = {{64, 2},   {64, 3},   {1024, 2},  {1024, 3},
                                {4096, 2}, {4096, 3}, {16384, 2}, {16384, 3}};

// The map, its file and a saved copy, beside a margin for the rest of the machine.
constexpr uint64_t kSpareDiskBytes = uint64_t{1} << 30;

// A quick, reproducible source of cells; its quality does not matter here.
class CellSource {
public:
    explicit CellSource(int digits)
        : m_first(digits == 2 ? 0 : 99), m_count(digits == 2 ? 99u : 900u) {}
    int32_t Next() {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return m_first + static_cast<int32_t>((m_state >> 33) % m_count);
    }

private:
    int32_t m_first;
    uint32_t m_count;
    uint64_t m_state = 20240601;
};

// One map of random cells, its text, and that text in a file of a temporary folder. Made when a
// benchmark first asks for its shape; the folder goes with it.
class BenchMap {
public:
    BenchMap(const MapShape& shape, std::filesystem::path folder)
        : m_shape(shape), m_folder(std::move(folder)) {
        const uint32_t side = shape.side;
        m_doc.ResizeGrid(GridKeep::Fresh, side, side, RowAnchor::Top);
        CellSource source(shape.digits);
        CellGrid& cells = m_doc.CellsToFill();
        for (uint32_t y = 0; y < side; ++y) {
            for (uint32_t x = 0; x < side; ++x) cells.Set(x, y, source.Next());
        }
        CMemoryArchiveStream stream(shape.TextBytes());
        {
            CArchive ar(stream, CArchive::store);
            m_doc.Serialize(ar);
        }
        m_text = stream.Bytes();
        m_file = m_folder / "map";
        std::FILE* file = std::fopen(m_file.c_str(), "wb");
        m_written = file && std::fwrite(m_text.data(), 1, m_text.size(), file) == m_text.size();
        if (file && std::fclose(file) != 0) m_written = false;
    }
    ~BenchMap() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    BenchMap(const BenchMap&) = delete;
    BenchMap& operator=(const BenchMap&) = delete;

    const MapShape& Shape() const { return m_shape; }
    CTessaryDoc& Doc() { return m_doc; }
    const std::string& Text() const { return m_text; }
    bool Written() const { return m_written; }
    const std::filesystem::path& File() const { return m_file; }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    MapShape m_shape;
    CTessaryDoc m_doc;
    std::string m_text;
    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    bool m_written = false;
};

// Only one map is held at a time: the benchmarks run shape after shape, and the largest maps
// take gigabytes.
std::unique_ptr<BenchMap>& HeldMap() {
    static std::unique_ptr<BenchMap> map;
    return map;
}

// The map of this shape, or null after telling the state why there is none.
BenchMap* MapFor(benchmark::State& state, const MapShape& shape) {
    std::unique_ptr<BenchMap>& held = HeldMap();
    if (held && held->Shape().side == shape.side && held->Shape().digits == shape.digits) {
        return held.get();
    }
    held.reset();
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    const std::filesystem::space_info space = std::filesystem::space(base, error);
    const uint64_t needed = 3 * shape.TextBytes() + kSpareDiskBytes;
    if (error || space.available < needed) {
        state.SkipWithError(("skipped: " + base.string() + " has " +
                             std::to_string(space.available >> 20) + " MiB free, the map needs " +
                             std::to_string(needed >> 20) + " MiB (set TMPDIR elsewhere)")
                                .c_str());
        return nullptr;
    }
    std::filesystem::path folder = base / ("tessary-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, error);
    held = std::make_unique<BenchMap>(shape, folder);
    if (!held->Written()) {
        held.reset();
        state.SkipWithError(
            ("skipped: the map could not be written to " + folder.string()).c_str());
        return nullptr;
    }
    return held.get();
}

void CountBytes(benchmark::State& state, const BenchMap& map) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(map.Text().size()));
}

// One pass over every byte at the speed of memory: a search for a byte that map text never holds.
bool HoldsNoNul(const char* bytes, std::size_t size) {
    return std::memchr(bytes, '\0', size) == nullptr;
}

// The floor: the whole file read into memory, then one pass over it.
void BM_Floor(benchmark::State& state, MapShape shape) {
    BenchMap* map = MapFor(state, shape);
    if (!map) return;
    std::vector<char> bytes(map->Text().size());
    bool passed = false;
    for (auto _ : state) {
        RegularFile file(map->File().string());
        if (file.Read(bytes.data(), bytes.size()) != static_cast<long long>(bytes.size())) {
            state.SkipWithError("the file did not read");
            break;
        }
        passed = HoldsNoNul(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(passed);
    }
    if (!passed) state.SkipWithError("the pass found a NUL");
    CountBytes(state, *map);
}

// One pass over the text already in memory, the floor of the in-memory figures.
void BM_PassInMemory(benchmark::State& state, MapShape shape) {
    BenchMap* map = MapFor(state, shape);
    if (!map) return;
    bool passed = false;
    for (auto _ : state) {
        passed = HoldsNoNul(map->Text().data(), map->Text().size());
        benchmark::DoNotOptimize(passed);
    }
    if (!passed) state.SkipWithError("the pass found a NUL");
    CountBytes(state, *map);
}

// Opens as the open command does: the header, a fresh grid of its size, then the cells. Reports
// the most heap the reading held beside the grid.
void ReadMap(benchmark::State& state, BenchMap& map, ReadMapText& reader, std::size_t heldBefore) {
    auto read = std::make_unique<CTessaryDoc>();
    CTessaryDoc& doc = *read;
    const MapHeader header = reader.ReadHeader();
    if (!header.Ok() ||
        doc.ResizeGrid(GridKeep::Fresh, static_cast<uint32_t>(header.columns),
                       static_cast<uint32_t>(header.rows), RowAnchor::Top) != GridResult::Ok ||
        reader.ReadCells(doc.CellsToFill(), header.columns, header.rows).damaged) {
        state.SkipWithError("the map did not read");
        return;
    }
    const std::size_t gridBytes = doc.Grid().Bytes();
    state.counters["heap_beside_grid"] =
        static_cast<double>(HeapCounter::Peak() - heldBefore - gridBytes);
    state.PauseTiming();
    if (doc.Grid() != map.Doc().Grid()) state.SkipWithError("the cells differ");
    read.reset();  // the grid's memory goes back outside the timing
    state.ResumeTiming();
}

void BM_ReadInMemory(benchmark::State& state, MapShape shape) {
    BenchMap* map = MapFor(state, shape);
    if (!map) return;
    for (auto _ : state) {
        const std::size_t heldBefore = HeapCounter::Held();
        HeapCounter::ResetPeak();
        ReadMapText reader = ReadMapText::FromBytes(map->Text());
        ReadMap(state, *map, reader, heldBefore);
    }
    CountBytes(state, *map);
}

// The parse alone: the same cells read again into one grid, so that neither its allocation nor
// its first touch of the memory is counted.
void BM_ParseInMemory(benchmark::State& state, MapShape shape) {
    BenchMap* map = MapFor(state, shape);
    if (!map) return;
    CTessaryDoc doc;
    const uint32_t side = shape.side;
    doc.ResizeGrid(GridKeep::Fresh, side, side, RowAnchor::Top);
    for (auto _ : state) {
        ReadMapText reader = ReadMapText::FromBytes(map->Text());
        const MapHeader header = reader.ReadHeader();
        if (!header.Ok() ||
            reader.ReadCells(doc.CellsToFill(), header.columns, header.rows).damaged) {
            state.SkipWithError("the map did not read");
            break;
        }
    }
    if (doc.Grid() != map->Doc().Grid()) state.SkipWithError("the cells differ");
    CountBytes(state, *map);
}

void BM_ReadFromFile(benchmark::State& state, MapShape shape) {
    BenchMap* map = MapFor(state, shape);
    if (!map) return;
    const std::string path = map->File().string();
    for (auto _ : state) {
        const std::size_t heldBefore = HeapCounter::Held();
        HeapCounter::ResetPeak();
        ReadMapText reader(path);
        ReadMap(state, *map, reader, heldBefore);
    }
    CountBytes(state, *map);
}

// Collects the bytes in memory that is reserved and touched once, so that the figure is the
// writer's rather than the cost of fresh pages.
class BufferStream : public IArchiveStream {
public:
    explicit BufferStream(std::size_t capacity) : m_bytes(capacity, '\0') {}
    int Write(const char* data, std::size_t size) override {
        if (size > m_bytes.size() - m_used) return ENOSPC;
        std::memcpy(m_bytes.data() + m_used, data, size);
        m_used += size;
        return 0;
    }
    void Clear() { m_used = 0; }
    std::string_view Bytes() const { return {m_bytes.data(), m_used}; }

private:
    std::string m_bytes;
    std::size_t m_used = 0;
};

void BM_WriteInMemory(benchmark::State& state, MapShape shape) {
    BenchMap* map = MapFor(state, shape);
    if (!map) return;
    BufferStream stream(map->Text().size());
    for (auto _ : state) {
        stream.Clear();
        CArchive ar(stream, CArchive::store);
        map->Doc().Serialize(ar);
        ar.Flush();
        if (ar.Failed()) state.SkipWithError("the text did not fit");
    }
    if (stream.Bytes() != map->Text()) state.SkipWithError("the text differs");
    CountBytes(state, *map);
}

// Through the editor's own save: a new file beside the target, synced, then renamed over it.
void BM_WriteToFile(benchmark::State& state, MapShape shape) {
    BenchMap* map = MapFor(state, shape);
    if (!map) return;
    const std::filesystem::path path = map->Folder() / "saved";
    for (auto _ : state) {
        if (!map->Doc().OnSaveDocument(path.string())) {
            state.SkipWithError("the file was not saved");
            break;
        }
    }
    std::error_code error;
    if (std::filesystem::file_size(path, error) != map->Text().size()) {
        state.SkipWithError("the file has the wrong size");
    }
    CountBytes(state, *map);
}

using BenchFunction = void (*)(benchmark::State&, MapShape);
constexpr std::pair<const char*, BenchFunction> kFigures[] = {
    {"Floor", BM_Floor},
    {"PassInMemory", BM_PassInMemory},
    {"ParseInMemory", BM_ParseInMemory},
    {"ReadInMemory", BM_ReadInMemory},
    {"ReadFromFile", BM_ReadFromFile},
    {"WriteInMemory", BM_WriteInMemory},
    {"WriteToFile", BM_WriteToFile},
};

// Shape after shape, so that each map is made once.
void RegisterAll() {
    for (const MapShape& shape : kShapes) {
        for (const auto& [figure, function] : kFigures) {
            benchmark::RegisterBenchmark((std::string(figure) + "/" + shape.Name()).c_str(),
                                         function, shape)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

// The console report, followed by a table of every figure in MB/s and as a ratio to the floor
// of the same map.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    bool ReportContext(const Context& context) override {
        m_cores = context.cpu_info.num_cpus;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (run.error_occurred || rate == run.counters.end()) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const std::string& name = run.run_name.function_name;
            const std::size_t slash = name.find('/');
            const std::string shape = name.substr(slash + 1);
            if (m_rates.empty() || m_rates.back().first != shape) m_rates.push_back({shape, {}});
            m_rates.back().second[name.substr(0, slash)] = rate->second.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nMB/s and ratio to the floor (file read into memory + one pass), %d cores\n",
                    m_cores);
        for (const auto& [shape, rates] : m_rates) {
            const auto floor = rates.find("Floor");
            if (floor == rates.end()) continue;
            std::printf("%s\n", shape.c_str());
            for (const auto& [figure, function] : kFigures) {
                const auto rate = rates.find(figure);
                if (rate == rates.end()) continue;
                std::printf("  %-14s %8.0f MB/s  %5.2fx\n", figure, rate->second / 1e6,
                            rate->second / floor->second);
            }
        }
    }

private:
    int m_cores = 0;
    std::vector<std::pair<std::string, std::map<std::string, double>>> m_rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    HeldMap().reset();
    return 0;
}
