// Reading and writing a 4096 x 4096 map of two-digit tiles as TMX (CSV data) and TMJ, in
// memory and through a file. After the timings, each read runs once more in a fresh process of
// its own, which reports its peak resident memory beside the grid's 64 MiB.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MapFormat.h"
#include "TmjFormat.h"
#include "TmxFormat.h"

namespace {

constexpr uint32_t kSide = 4096;
constexpr const char* kMeasureFlag = "--peak-memory-of";

// Text() tells the formats apart by address, so these two objects must be passed by reference and
// never copied.
const TmxFormat kTmx;
const TmjFormat kTmj;
const TilesetInfo kTileset{"tiles.bmp", 512, 512, 16, 16};

// Any name other than "tmx" selects TMJ.
const IMapFormat& FormatNamed(const std::string& name) {
    if (name == "tmx") return kTmx;
    return kTmj;
}

// The file's bytes with room after them for the JSON parser, as the command-line tool reads.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    std::string bytes;
    // Reserving before the resize leaves 64 bytes of capacity behind the contents without a second
    // allocation.
    bytes.reserve(size + 64);
    bytes.resize(size);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

// Holds one random map, its text in both formats, and the same texts as files in a temporary
// folder that goes when the object does.
class BenchMaps {
public:
    BenchMaps() {
        std::mt19937 random(20240601);
        // Both bounds are inclusive. Even if a format stores each tile one higher, 98 becomes 99
        // and stays at two digits.
        std::uniform_int_distribution<int32_t> tile(10, 98);
        m_map = TileMap{kSide, kSide, std::vector<int32_t>(std::size_t{kSide} * kSide)};
        for (int32_t& cell : m_map.cells) cell = tile(random);
        // The random suffix keeps runs that overlap out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() /
                   ("tessary-formats-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directory(m_folder);
        // Written() needs both the filled map and the existing folder, so these calls come last.
        m_tmx = Written(kTmx, "map.tmx");
        m_tmj = Written(kTmj, "map.tmj");
    }
    ~BenchMaps() {
        // The error_code form reports a failed removal instead of throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    const TileMap& Map() const { return m_map; }
    const std::string& Text(const IMapFormat& format) const {
        return &format == &kTmx ? m_tmx : m_tmj;
    }
    std::filesystem::path File(const std::string& name) const { return m_folder / name; }

private:
    // Formats the map once and uses that text for both the file and the returned string, so the
    // memory and file benchmarks parse identical bytes.
    std::string Written(const IMapFormat& format, const char* name) {
        std::ostringstream out;
        FormatError error;
        format.Write(m_map, &kTileset, out, error);
        std::ofstream(m_folder / name, std::ios::binary) << out.str();
        return out.str();
    }

    TileMap m_map;
    std::filesystem::path m_folder;
    std::string m_tmx;
    std::string m_tmj;
};

// Built on the first call and kept until the program exits. MeasureOneRead never calls this, so
// the child's peak does not include the map and texts made here.
BenchMaps& Maps() {
    static BenchMaps maps;
    return maps;
}

// The rate is in bytes of text, not of grid, so TMX and TMJ figures each relate to their own file
// size.
void CountBytes(benchmark::State& state, const IMapFormat& format) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(Maps().Text(format).size()));
}

// The parse may change the bytes it is given, so each reading gets a fresh copy, untimed.
void Read(benchmark::State& state, const IMapFormat& format) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes;
        // The assignment fills storage that is already reserved, which keeps the 64 spare bytes
        // behind the text.
        bytes.reserve(Maps().Text(format).size() + 64);
        bytes = Maps().Text(format);
        state.ResumeTiming();
        FormatError error;
        const std::optional<TileMap> map = format.Read(bytes, {}, error);
        state.PauseTiming();
        // The comparison of all the cells runs with the timer paused. Freeing the map and the
        // bytes comes after the timer resumes and is counted.
        if (!map || map->cells != Maps().Map().cells) state.SkipWithError("the cells differ");
        state.ResumeTiming();
    }
    CountBytes(state, format);
}

// Times loading the file together with the parse. It checks only that a map came back; Read()
// compares the cells.
void ReadFromFile(benchmark::State& state, const IMapFormat& format, const char* name) {
    for (auto _ : state) {
        std::string bytes = ReadWhole(Maps().File(name));
        FormatError error;
        const std::optional<TileMap> map = format.Read(bytes, {}, error);
        if (!map) state.SkipWithError("the map did not read");
    }
    CountBytes(state, format);
}

void WriteToFile(benchmark::State& state, const IMapFormat& format) {
    const std::filesystem::path path = Maps().File("written");
    for (auto _ : state) {
        // The stream closes at the end of each pass, so the final flush is timed and the file is
        // complete before its size is checked below.
        std::ofstream out(path, std::ios::binary);
        FormatError error;
        if (!format.Write(Maps().Map(), &kTileset, out, error)) state.SkipWithError("not written");
    }
    // Catches bytes lost in that closing flush, which happens after Write has returned its result.
    if (std::filesystem::file_size(path) != Maps().Text(format).size()) {
        state.SkipWithError("the file has the wrong size");
    }
    CountBytes(state, format);
}

void BM_TmxRead(benchmark::State& state) { Read(state, kTmx); }
void BM_TmxReadFromFile(benchmark::State& state) { ReadFromFile(state, kTmx, "map.tmx"); }
void BM_TmxWriteToFile(benchmark::State& state) { WriteToFile(state, kTmx); }
void BM_TmjRead(benchmark::State& state) { Read(state, kTmj); }
void BM_TmjReadFromFile(benchmark::State& state) { ReadFromFile(state, kTmj, "map.tmj"); }
void BM_TmjWriteToFile(benchmark::State& state) { WriteToFile(state, kTmj); }

BENCHMARK(BM_TmxRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TmxReadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TmxWriteToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TmjRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TmjReadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TmjWriteToFile)->Unit(benchmark::kMillisecond);

// The most memory this process has held, from the kernel's count, in KiB.
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // For a line such as "VmHWM:   131072 kB", dropping the 6 characters of the label leaves a
        // number that stol reads past the blanks and up to the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// In the child: read the file once and print the peak; the parent shows it.
int MeasureOneRead(const std::string& format, const std::string& path) {
    std::string bytes = ReadWhole(path);
    FormatError error;
    // The parsed map is a temporary and already freed when the peak is printed, but a high-water
    // mark still includes it. On failure nothing is printed and the exit code is 1.
    if (!FormatNamed(format).Read(bytes, {}, error)) return 1;
    std::printf("%ld\n", PeakResidentKiB());
    return 0;
}

// Runs this program again through the shell and reads one number from its output. The single
// quotes keep paths with spaces in one piece.
void ReportPeakMemory(const std::string& self, const std::string& format, const std::string& file) {
    const std::string path = Maps().File(file).string();
    const std::string command = "'" + self + "' " + kMeasureFlag + " " + format + " '" + path + "'";
    std::FILE* child = popen(command.c_str(), "r");
    // A value of -1 stands for every failure: no child, no number in its output, or a nonzero exit
    // status.
    long peakKiB = -1;
    if (child == nullptr || std::fscanf(child, "%ld", &peakKiB) != 1) peakKiB = -1;
    // pclose also waits for the child, so the two measurements never overlap.
    if (child != nullptr && pclose(child) != 0) peakKiB = -1;
    if (peakKiB < 0) {
        std::printf("%s read: the measuring process failed\n", format.c_str());
        return;
    }
    const double peak = static_cast<double>(peakKiB) / 1024.0;
    const double fileMiB = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    // Four bytes a cell: 4 x 4096 x 4096 is 64 MiB, so a peak of 131072 KiB prints as 128 MiB and
    // 2.00x.
    const double gridMiB = 4.0 * kSide * kSide / (1 << 20);
    std::printf(
        "%s read, whole process: peak %.0f MiB = %.2fx the grid (%.0f MiB), of which "
        "%.0f MiB the file's bytes\n",
        format.c_str(), peak, peak / gridMiB, gridMiB, fileMiB);
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before Initialize and Maps(), so the child neither has its arguments rejected nor
    // builds the benchmark maps.
    if (argc == 4 && std::strcmp(argv[1], kMeasureFlag) == 0)
        return MeasureOneRead(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Builds the maps now, so that the first benchmark's timing does not include it.
    Maps();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    // Resolved here because in the command the link would be followed by the shell and name the
    // shell's own program.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    ReportPeakMemory(self, "tmx", "map.tmx");
    ReportPeakMemory(self, "tmj", "map.tmj");
    return 0;
}
