// Reading and writing a 4096 x 4096 map of two-digit tiles as TMX (CSV data) and TMJ, in
// memory and through a file. After the timings, each read runs once more in a fresh process of
// its own, which reports its peak resident memory beside the grid's 64 MiB.
// Then a whole Tiled map of four such layers, TMX with base64 and zlib, read into the map
// model and written back, with the heap each step held at most beside what the model's grids
// (2 bytes a cell a layer) and the file's bytes take.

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

#include "HeapCounter.h"
#include "MapFormat.h"
#include "MapModel.h"
#include "TiledDocument.h"
#include "TmjFormat.h"
#include "TmxFormat.h"

namespace {

constexpr uint32_t kSide = 4096;
// First argument that turns the program into the measuring child: ReportPeakMemory puts it on the
// command line and main looks for it.
constexpr const char* kMeasureFlag = "--peak-memory-of";

// BenchMaps::Text tells the formats apart by the address of this object, so callers must pass
// these two constants and not another instance.
const TmxFormat kTmx;
const TmjFormat kTmj;
const TilesetInfo kTileset{"tiles.bmp", 512, 512, 16, 16};

const IMapFormat& FormatNamed(const std::string& name) {
    if (name == "tmx") return kTmx;
    return kTmj;
}

// The file's bytes with room after them for the JSON parser, as the command-line tool reads.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    std::string bytes;
    // Reserving before resizing gets the spare room in the one allocation; growing the string
    // later would copy it and raise the measured peak.
    bytes.reserve(size + 64);
    bytes.resize(size);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

// One random map with its TMX and TMJ texts, held in memory and as files in a temporary folder
// that goes away with the object. The in-memory and the file benchmarks thus read the same bytes.
class BenchMaps {
public:
    BenchMaps() {
        // The fixed seed gives the same cells in each run, so timings can be compared.
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int32_t> tile(10, 98);
        m_map = TileMap{kSide, kSide, std::vector<int32_t>(std::size_t{kSide} * kSide)};
        for (int32_t& cell : m_map.cells) cell = tile(random);
        // The random suffix keeps runs at the same time out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() /
                   ("tessary-formats-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directory(m_folder);
        m_tmx = Written(kTmx, "map.tmx");
        m_tmj = Written(kTmj, "map.tmj");
    }
    ~BenchMaps() {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    const TileMap& Map() const { return m_map; }
    const std::string& Text(const IMapFormat& format) const {
        return &format == &kTmx ? m_tmx : m_tmj;
    }
    std::filesystem::path File(const std::string& name) const { return m_folder / name; }

private:
    // Needs the cells filled and the folder created, so the constructor calls it last.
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

// Built at the first call and destroyed at normal exit. The measuring child never calls it, so
// this map and its texts do not count towards the child's peak.
BenchMaps& Maps() {
    static BenchMaps maps;
    return maps;
}

void CountBytes(benchmark::State& state, const IMapFormat& format) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(Maps().Text(format).size()));
}

// The parse may change the bytes it is given, so each reading gets a fresh copy, untimed.
void Read(benchmark::State& state, const IMapFormat& format) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes;
        // The room is reserved first and the text assigned into it; a string constructed as a copy
        // would not have to keep any spare capacity.
        bytes.reserve(Maps().Text(format).size() + 64);
        bytes = Maps().Text(format);
        state.ResumeTiming();
        FormatError error;
        const std::optional<TileMap> map = format.Read(bytes, {}, error);
        // Comparing some 16.8 million cells stays out of the timing. The clock runs again before
        // the end of the pass, so freeing the map and the bytes is timed.
        state.PauseTiming();
        if (!map || map->cells != Maps().Map().cells) state.SkipWithError("the cells differ");
        state.ResumeTiming();
    }
    CountBytes(state, format);
}

// Opening and reading the file is part of the time here. The cells are not compared, only whether
// the read gave a map.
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
    // A name of its own, so the map files that the read benchmarks use are not overwritten.
    const std::filesystem::path path = Maps().File("written");
    // Opening empties the file from the pass before. The stream closes at the end of the body, so
    // the last flush is timed too.
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary);
        FormatError error;
        if (!format.Write(Maps().Map(), &kTileset, out, error)) state.SkipWithError("not written");
    }
    // The last stream is closed by now, so the size on disk is final. The same map and tileset
    // were written to the text in memory, so the sizes must agree.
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

constexpr int kLayers = 4;

// Four layers of 4096 x 4096 tiles, as a TMX file of base64 and zlib data, made by writing the
// model of a small map of that kind enlarged. The tiles change every 4 cells each way, as a
// painted map's regions do: random cells would time zlib's worst case, not the formats.
class WholeMap {
public:
    WholeMap() {
        std::string small =
            "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" "
            "tileheight=\"16\" nextlayerid=\"5\">\n <tileset firstgid=\"1\" "
            "name=\"tiles\" tilewidth=\"16\" tileheight=\"16\">\n  <image "
            "source=\"tiles.bmp\" width=\"512\" height=\"512\"/>\n </tileset>\n";
        // The ids run from 1 to 4, which leaves 5 as the next free one, as the map element says; a
        // change of kLayers has to change that attribute too.
        for (int l = 1; l <= kLayers; ++l) {
            small += " <layer id=\"" + std::to_string(l) + "\" name=\"layer " + std::to_string(l) +
                     "\" width=\"1\" height=\"1\">\n  <data encoding=\"base64\" "
                     "compression=\"zlib\">eJxjYGBgAAAABAAB</data>\n </layer>\n";
        }
        small += "</map>\n";
        FormatError error;
        MapModel model;
        m_document = TiledDocument::Read(small, "", model, error);
        // The grids must have their full size before CellsToFill hands them out below.
        model.Enlarge(kSide, kSide, RowAnchor::Top);
        std::mt19937 random(20240602);
        // The tileset image holds 512 / 16 = 32 tiles each way, 1024 in all, so these are the
        // numbers of its tiles.
        std::uniform_int_distribution<int32_t> tile(0, 1023);
        std::vector<int32_t> blocks(std::size_t{kSide / 4} * (kSide / 4));
        for (int l = 0; l < kLayers; ++l) {
            for (int32_t& block : blocks) block = tile(random);
            CellGrid& cells = model.CellsToFill(static_cast<std::size_t>(l));
            // Each block number covers 4 x 4 cells, with 4096 / 4 = 1024 blocks a row: the cell at
            // x 5, y 9 takes block 1 + 2 * 1024 = 2049.
            for (uint32_t y = 0; y < kSide; ++y) {
                for (uint32_t x = 0; x < kSide; ++x)
                    cells.Set(x, y, blocks[x / 4 + std::size_t{y / 4} * (kSide / 4)]);
            }
        }
        std::ostringstream out;
        m_document->Write(model, TiledFileFormat::Tmx, out, error);
        m_text = out.str();
    }

    const std::string& Text() const { return m_text; }

private:
    std::optional<TiledDocument> m_document;
    std::string m_text;
};

// Made at the first call, which the benchmarks reach with the clock paused or before their loop,
// so making it is not timed.
WholeMap& Whole() {
    static WholeMap whole;
    return whole;
}

std::optional<TiledDocument> ReadWholeMap(MapModel& model) {
    std::string bytes = Whole().Text();
    FormatError error;
    return TiledDocument::Read(bytes, "", model, error);
}

void BM_TiledDocumentReadTmxZlib(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes = Whole().Text();
        state.ResumeTiming();
        // A fresh model each pass, so no pass gains from grids that an earlier one allocated.
        MapModel model;
        FormatError error;
        if (!TiledDocument::Read(bytes, "", model, error)) state.SkipWithError("not read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(Whole().Text().size()));
}

void BM_TiledDocumentWriteTmxZlib(benchmark::State& state) {
    MapModel model;
    // Read once, outside the timed loop. A failed read shows up in the loop as a write that did
    // not happen.
    const std::optional<TiledDocument> document = ReadWholeMap(model);
    const std::filesystem::path path = Maps().File("whole.tmx");
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary);
        FormatError error;
        if (!document || !document->Write(model, TiledFileFormat::Tmx, out, error))
            state.SkipWithError("not written");
    }
    // Counts the bytes of the compressed file, not of the cells, so the rate is not comparable
    // with that of the CSV benchmarks.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(Whole().Text().size()));
}

BENCHMARK(BM_TiledDocumentReadTmxZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiledDocumentWriteTmxZlib)->Unit(benchmark::kMillisecond);

// Counts the bytes written to it and keeps none.
class CountingBuffer : public std::streambuf {
public:
    std::size_t Count() const { return m_count; }

protected:
    // The buffer sets up no put area, so single characters arrive here and blocks in xsputn; both
    // have to count. An end-of-file value carries no character.
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) ++m_count;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        m_count += static_cast<std::size_t>(n);
        // Claiming all n characters as taken keeps the stream good; a smaller number would make it
        // fail and stop the output.
        return n;
    }

private:
    std::size_t m_count = 0;
};

// The heap a read held at most while it ran, and a write beyond the model it writes.
void ReportWholeMapHeap() {
    const double mib = 1 << 20;
    // 2 bytes x 4 layers x 4096 x 4096 cells are 128 MiB.
    const double grids = 2.0 * kLayers * kSide * kSide / mib;
    const double file = static_cast<double>(Whole().Text().size()) / mib;
    MapModel model;
    std::string bytes = Whole().Text();
    // Taken after the text was copied, so the file's bytes are not part of the read's figure and
    // are printed beside it.
    const std::size_t before = HeapCounter::Held();
    HeapCounter::ResetPeak();
    FormatError error;
    const std::optional<TiledDocument> document = TiledDocument::Read(bytes, "", model, error);
    const double read = static_cast<double>(HeapCounter::Peak() - before) / mib;
    // The model and document now count as held, and subtracting them leaves what the write itself
    // needs. The sink stores nothing, so the text made does not add to it.
    const std::size_t held = HeapCounter::Held();
    HeapCounter::ResetPeak();
    CountingBuffer counted;
    std::ostream sink(&counted);
    if (document) document->Write(model, TiledFileFormat::Tmx, sink, error);
    const double written = static_cast<double>(counted.Count()) / mib;
    const double write = static_cast<double>(HeapCounter::Peak() - held) / mib;
    std::printf(
        "whole TMX map, %d layers of %u x %u, base64 + zlib: read held at most %.1f MiB beside "
        "the %.1f MiB file = %.2fx its grids' %.0f MiB (2 bytes a cell a layer); the write held "
        "%.1f MiB while making %.1f MiB of text\n",
        kLayers, kSide, kSide, read, file, read / grids, grids, write, written);
}

// The most memory this process has held, from the kernel's count, in KiB.
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The value follows the label after blanks, which stol skips, and it stops at the unit
        // behind the digits.
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    // Stands for a system without that line; ReportPeakMemory takes a negative number as a
    // failure.
    return -1;
}

// In the child: read the file once and print the peak; the parent shows it.
int MeasureOneRead(const std::string& format, const std::string& path) {
    // The bytes live until the function returns, so the peak includes them beside the grid. The
    // number is printed only after a successful read.
    std::string bytes = ReadWhole(path);
    FormatError error;
    if (!FormatNamed(format).Read(bytes, {}, error)) return 1;
    std::printf("%ld\n", PeakResidentKiB());
    return 0;
}

void ReportPeakMemory(const std::string& self, const std::string& format, const std::string& file) {
    const std::string path = Maps().File(file).string();
    // popen hands the line to a shell, so the quotes keep paths with spaces in one piece.
    const std::string command = "'" + self + "' " + kMeasureFlag + " " + format + " '" + path + "'";
    std::FILE* child = popen(command.c_str(), "r");
    long peakKiB = -1;
    if (child == nullptr || std::fscanf(child, "%ld", &peakKiB) != 1) peakKiB = -1;
    // A child that started must be closed even when it printed no number. An exit code other than
    // 0 discards whatever it printed.
    if (child != nullptr && pclose(child) != 0) peakKiB = -1;
    if (peakKiB < 0) {
        std::printf("%s read: the measuring process failed\n", format.c_str());
        return;
    }
    const double peak = static_cast<double>(peakKiB) / 1024.0;
    const double fileMiB = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    // The cells of a TileMap are int32_t, 4 bytes each: 4 x 4096 x 4096 bytes are 64 MiB.
    const double gridMiB = 4.0 * kSide * kSide / (1 << 20);
    std::printf(
        "%s read, whole process: peak %.0f MiB = %.2fx the grid (%.0f MiB), of which "
        "%.0f MiB the file's bytes\n",
        format.c_str(), peak, peak / gridMiB, gridMiB, fileMiB);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the benchmark library sees the arguments and before Maps() is built: the
    // child should hold little more than the one read it measures.
    if (argc == 4 && std::strcmp(argv[1], kMeasureFlag) == 0)
        return MeasureOneRead(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Builds the maps and their files up front, so that no benchmark's time includes it.
    Maps();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    // The link names the running program itself, whatever argv[0] or the working directory says,
    // so the child is the same build.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    ReportPeakMemory(self, "tmx", "map.tmx");
    ReportPeakMemory(self, "tmj", "map.tmj");
    ReportWholeMapHeap();
    return 0;
}
