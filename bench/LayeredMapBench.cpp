// The editor's steps on a 4096 x 4096 Tiled map of four layers (LayeredTiledMap), without the
// window, through the code the editor runs:
// - the open as CTessaryApp::OpenTiledMap does it: the file's bytes read whole, the document
//   and the map model read from them (TiledDocument::Read), the model taken by the map document;
// - a click of the brush into the decoration layer (BrushTool, as the view hands it the mouse);
// - the save of the kept Tiled map (KeptTiledMap::Write through the document's save, into a new
//   file that is synced and renamed over the old one), as TMX and as TMJ.
// After the timings it prints the heap the open held at most beside its bound, 2 bytes a cell a
// layer plus the file's bytes, and the heap a save held.
// `layered_map_bench --write-map FILE` writes the map and exits (for bench/tiled-bench.sh).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "BrushTool.h"
#include "CTessaryDoc.h"
#include "HeapCounter.h"
#include "KeptTiledMap.h"
#include "LayeredTiledMap.h"
#include "MapModel.h"
#include "TiledDocument.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWriteFlag = "--write-map";
constexpr std::size_t kDecorationLayer = 2;

bool WriteMap(const fs::path& path) {
    const std::string text = LayeredTiledMap::TmxText();
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out.flush());
}

// The map's file in a folder of its own under $TMPDIR, gone at the end.
class MapFolder {
public:
    MapFolder()
        : m_folder(fs::temp_directory_path() /
                   ("tessary-layered-map-bench-" + std::to_string(std::random_device{}()))) {
        fs::create_directory(m_folder);
        if (!WriteMap(MapFile())) m_problem = "the map file could not be written";
    }
    ~MapFolder() {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    MapFolder(const MapFolder&) = delete;
    MapFolder& operator=(const MapFolder&) = delete;

    fs::path MapFile() const { return m_folder / "map.tmx"; }
    fs::path Folder() const { return m_folder; }
    const std::string& Problem() const { return m_problem; }

private:
    fs::path m_folder;
    std::string m_problem;
};

MapFolder& Folder() {
    static MapFolder folder;
    return folder;
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// An open map document with its Tiled map kept, as the editor holds it after the open.
struct OpenedMap {
    CTessaryDoc doc;
    KeptTiledMap kept;
};

// The editor's open, less the tileset's image and the window; false when the file is refused.
bool Open(const fs::path& path, OpenedMap& opened) {
    std::string bytes = FileBytes(path);
    MapModel model;
    FormatError error;
    std::optional<TiledDocument> document =
        TiledDocument::Read(bytes, path.parent_path().string(), model, error);
    if (!document || opened.doc.TakeMap(model) != GridResult::Ok) return false;
    opened.kept.Keep(std::move(*document), path.parent_path().string());
    opened.doc.SetPathName(path.string(), false);
    opened.doc.SetModifiedFlag(false);
    opened.doc.SetMapWriter([&kept = opened.kept](const std::string& target, const MapModel& map,
                                                  CArchive& ar) {
        const TiledFileFormat format =
            fs::path(target).extension() == ".tmj" ? TiledFileFormat::Tmj : TiledFileFormat::Tmx;
        kept.Write(map, format, target, ar);
        return true;
    });
    return true;
}

void BM_OpenAsTheEditor(benchmark::State& state) {
    if (!Folder().Problem().empty()) state.SkipWithError(Folder().Problem().c_str());
    for (auto _ : state) {
        OpenedMap opened;
        if (!Open(Folder().MapFile(), opened)) state.SkipWithError("the map did not open");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(Folder().MapFile())));
}

// Each click paints the next cell of a row of the decoration layer with the held tile.
void BM_BrushClickIntoDecoration(benchmark::State& state) {
    OpenedMap opened;
    if (!Open(Folder().MapFile(), opened) || !opened.doc.SetActiveLayer(kDecorationLayer))
        state.SkipWithError("the map did not open");
    BrushTool brush;
    ToolInput input;
    input.button = ToolButton::Left;
    input.value = 200;
    uint32_t column = 0;
    for (auto _ : state) {
        column = (column + 1) % LayeredTiledMap::kSide;
        input.cell = TileCoord{column, 2000};
        input.pointer = LineCell{column, 2000};
        brush.Press(opened.doc, input);
        brush.Release(opened.doc, input);
    }
    if (opened.doc.Cell(column, 2000) != input.value) state.SkipWithError("nothing was painted");
}

// The map opened and painted once, saved again and again into one file of each format.
void Save(benchmark::State& state, const char* name) {
    OpenedMap opened;
    if (!Open(Folder().MapFile(), opened) || !opened.doc.SetActiveLayer(kDecorationLayer) ||
        !opened.doc.SetCell(10, 10, 200)) {
        state.SkipWithError("the map did not open");
    }
    const std::string target = (Folder().Folder() / name).string();
    for (auto _ : state) {
        if (!opened.doc.OnSaveDocument(target)) state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(target)));
}

void BM_SaveAsTmx(benchmark::State& state) { Save(state, "saved.tmx"); }
void BM_SaveAsTmj(benchmark::State& state) { Save(state, "saved.tmj"); }

BENCHMARK(BM_OpenAsTheEditor)->Unit(benchmark::kMillisecond)->UseRealTime();
// A fixed count of clicks, each a step the history keeps.
BENCHMARK(BM_BrushClickIntoDecoration)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(1000000);
BENCHMARK(BM_SaveAsTmx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveAsTmj)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr double kMiB = 1 << 20;

// The heap a step held at most beyond what was held before it.
template <typename Step>
double PeakHeapOf(Step step) {
    const std::size_t before = HeapCounter::Held();
    HeapCounter::ResetPeak();
    step();
    return static_cast<double>(HeapCounter::Peak() - before) / kMiB;
}

// A block this large is mapped by the allocator on pages of its own, with a header before it.
double MiBInPages(std::size_t bytes) {
    constexpr std::size_t kPage = 4096, kHeader = 16;
    return static_cast<double>((bytes + kHeader + kPage - 1) / kPage * kPage) / kMiB;
}

void ReportHeap() {
    const std::size_t fileBytes = fs::file_size(Folder().MapFile());
    const std::size_t gridBytes = std::size_t{2} * LayeredTiledMap::kSide * LayeredTiledMap::kSide;
    const double file = static_cast<double>(fileBytes) / kMiB;
    const double grids = static_cast<double>(gridBytes) * LayeredTiledMap::kLayers / kMiB;
    const double bound = grids + file;
    const double boundInPages =
        MiBInPages(gridBytes) * LayeredTiledMap::kLayers + MiBInPages(fileBytes + 1);
    OpenedMap opened;
    const double open = PeakHeapOf([&] { Open(Folder().MapFile(), opened); });
    const std::string target = (Folder().Folder() / "heap.tmx").string();
    const double save = PeakHeapOf([&] { opened.doc.OnSaveDocument(target); });
    const double saved = static_cast<double>(fs::file_size(target)) / kMiB;
    std::printf(
        "open of the %.2f MiB file: heap %.3f MiB at most; bound: %.0f MiB of grids + the file "
        "= %.3f MiB; beyond it %+.1f KiB, of which %.1f KiB the allocator's pages around those "
        "blocks\nsave as TMX: %.1f MiB of heap beside the map, for %.1f MiB of text\n",
        file, open, grids, bound, (open - bound) * 1024, (boundInPages - bound) * 1024, save,
        saved);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kWriteFlag) == 0) return WriteMap(argv[2]) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Folder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    ReportHeap();
    return 0;
}
