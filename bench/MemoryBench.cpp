// Peak heap of a map opened from its file as the open command reads it, then expanded by 100
// rows: what a large map needs beyond the program's other memory. Then the same in a fresh
// process, from the kernel's count of its resident memory, which no allocator can hide.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "CTessaryDoc.h"
#include "HeapCounter.h"
#include "ReadMapText.h"

namespace {

constexpr double kMegabyte = 1e6;
constexpr const char* kMeasureFlag = "--measure-open-then-expand";
// The child process is not told the map's size. The parent writes the file with this side and the
// child expands by it, so both must keep using the same constant.
constexpr uint32_t kMeasuredSide = 4096;
constexpr uint32_t kMeasuredNewRows = 100;

// A map of two-digit tiles, written row by row so that making it needs no grid.
bool WriteMapFile(const std::filesystem::path& path, uint32_t side) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fprintf(file, "%u|%u", side, side) > 0;
    std::string row;
    uint32_t state = 12345;
    for (uint32_t y = 0; y < side && written; ++y) {
        row.assign("\r\n");
        for (uint32_t x = 0; x < side; ++x) {
            // The seed is fixed and unsigned arithmetic wraps at 32 bits, so each run writes the
            // same tiles. Bits 16 to 21 give a tile from 0 to 63: the first state, 3554416254,
            // gives 28, and a tile 7 would be written as "07".
            state = state * 1103515245u + 12345u;
            const unsigned tile = state >> 16 & 63u;
            row += static_cast<char>('0' + tile / 10);
            row += static_cast<char>('0' + tile % 10);
            row += '|';
        }
        row.pop_back();
        written = std::fwrite(row.data(), 1, row.size(), file) == row.size();
    }
    // The file is closed first, whether or not the rows were written, and a failure to flush the
    // last buffer counts as a failed write.
    return std::fclose(file) == 0 && written;
}

// Owns a folder in the temporary directory with the map in it and removes both when it is
// destroyed, so it must outlive whoever reads Path(). Lack of space or a failed write is kept in
// Problem(), which callers check before they use the file.
class MapFile {
public:
    explicit MapFile(uint32_t side)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("tessary-memory-bench-" + std::to_string(side))) {
        std::error_code error;
        std::filesystem::create_directories(m_folder, error);
        const std::filesystem::space_info space = std::filesystem::space(m_folder, error);
        // Three bytes per cell plus a spare GiB, in 64 bits because side * side can exceed 32. A
        // side of 4096 needs 48 + 1024 = 1072 MiB, the figure the message prints.
        const uint64_t needed = uint64_t{side} * side * 3 + (uint64_t{1} << 30);
        if (error || space.available < needed) {
            m_problem = "needs " + std::to_string(needed >> 20) + " MiB free in " +
                        m_folder.string() + "; set TMPDIR to a roomier disk";
            return;
        }
        if (!WriteMapFile(Path(), side)) m_problem = "the map file could not be written";
    }
    ~MapFile() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::filesystem::path Path() const { return m_folder / "map"; }
    const std::string& Problem() const { return m_problem; }

private:
    std::filesystem::path m_folder;
    std::string m_problem;
};

// The steps depend on each other from left to right: the header gives the size, the grid must have
// that size before the reader fills its cells, and the first failure stops the rest.
bool Open(CTessaryDoc& doc, const std::filesystem::path& path) {
    ReadMapText reader(path.string());
    const MapHeader header = reader.ReadHeader();
    return header.Ok() &&
           doc.ResizeGrid(GridKeep::Fresh, static_cast<uint32_t>(header.columns),
                          static_cast<uint32_t>(header.rows), RowAnchor::Top) == GridResult::Ok &&
           !reader.ReadCells(doc.CellsToFill(), header.columns, header.rows).damaged;
}

// range(0): the side; range(1): rows added by the expansion (0 for none), above the map.
void BM_OpenThenExpandPeakHeap(benchmark::State& state) {
    const auto side = static_cast<uint32_t>(state.range(0));
    const auto newRows = static_cast<uint32_t>(state.range(1));
    const MapFile file(side);
    if (!file.Problem().empty()) {
        state.SkipWithError(file.Problem().c_str());
        return;
    }
    for (auto _ : state) {
        // Taken after the map file is written and before the document exists, so that the
        // differences below leave out what the process already held.
        const std::size_t heldBefore = HeapCounter::Held();
        HeapCounter::ResetPeak();
        auto doc = std::make_unique<CTessaryDoc>();
        if (!Open(*doc, file.Path())) {
            state.SkipWithError("the map did not open");
            return;
        }
        state.counters["opened_MB"] =
            static_cast<double>(HeapCounter::Peak() - heldBefore) / kMegabyte;
        // The peak is not reset between opening and expanding, so peak_MB covers both steps; with
        // 0 new rows it covers the opening alone.
        if (newRows != 0 && doc->ResizeGrid(GridKeep::Enlarge, side, side + newRows,
                                            RowAnchor::Bottom) != GridResult::Ok) {
            state.SkipWithError("the map did not expand");
            return;
        }
        state.counters["peak_MB"] =
            static_cast<double>(HeapCounter::Peak() - heldBefore) / kMegabyte;
        state.counters["held_MB"] =
            static_cast<double>(HeapCounter::Held() - heldBefore) / kMegabyte;
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenThenExpandPeakHeap)
    ->Args({4096, 100})
    ->Args({16384, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A line of /proc/self/status in KiB: VmHWM is the most this process has held resident, VmRSS
// what it holds now.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::size_t length = std::strlen(field);
    std::string line;
    while (std::getline(status, line)) {
        // The colon must follow directly, so a field that merely begins with the name does not
        // match. stol skips the blanks and stops at the unit: "VmRSS:   5120 kB" gives 5120.
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stol(line.substr(length + 1));
    }
    return -1;
}

// In the child: open the map, expand it, and print the resident peaks along the way in KiB.
int MeasureOpenThenExpand(const char* path) {
    // VmHWM is a high-water mark, so each later reading includes the earlier steps. The document
    // stays alive until the line is printed, so that VmRSS counts the expanded map.
    const long before = StatusKiB("VmHWM");
    auto doc = std::make_unique<CTessaryDoc>();
    if (!Open(*doc, path)) return 1;
    const long opened = StatusKiB("VmHWM");
    if (doc->ResizeGrid(GridKeep::Enlarge, kMeasuredSide, kMeasuredSide + kMeasuredNewRows,
                        RowAnchor::Bottom) != GridResult::Ok) {
        return 1;
    }
    std::printf("%ld %ld %ld %ld\n", before, opened, StatusKiB("VmHWM"), StatusKiB("VmRSS"));
    return 0;
}

double KiBToMegabytes(long kib) { return static_cast<double>(kib) * 1024.0 / kMegabyte; }

void ReportResidentPeak() {
    const MapFile file(kMeasuredSide);
    if (!file.Problem().empty()) {
        std::printf("resident peak: skipped, %s\n", file.Problem().c_str());
        return;
    }
    // Resolved here because in the shell that popen starts, /proc/self would name another process.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "'" + self + "' " + kMeasureFlag + " '" + file.Path().string() + "'";
    std::FILE* child = popen(command.c_str(), "r");
    long before = -1, opened = -1, peak = -1, after = -1;
    const bool read =
        child && std::fscanf(child, "%ld %ld %ld %ld", &before, &opened, &peak, &after) == 4;
    // pclose waits for the child and comes before the test of read, so that the child is reaped
    // even when its output did not parse. A negative figure means StatusKiB did not find the
    // field.
    if (!child || pclose(child) != 0 || !read || before < 0 || after < 0) {
        std::printf("resident peak: the measuring process failed\n");
        return;
    }
    std::printf(
        "%u x %u opened, then expanded by %u rows, whole process (VmHWM): %.1f MB at the start, "
        "%.1f MB opened, %.1f MB peak with the expansion, %.1f MB resident after it\n",
        kMeasuredSide, kMeasuredSide, kMeasuredNewRows, KiBToMegabytes(before),
        KiBToMegabytes(opened), KiBToMegabytes(peak), KiBToMegabytes(after));
}

}  // namespace

int main(int argc, char** argv) {
    // Handled before the benchmark library sees the arguments, so that the child measures and
    // exits without running the benchmarks or starting a child of its own.
    if (argc == 3 && std::strcmp(argv[1], kMeasureFlag) == 0) return MeasureOpenThenExpand(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    ReportResidentPeak();
    return 0;
}
