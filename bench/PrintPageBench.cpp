// The page of a map: a 256 x 256 map of 16 x 16 tiles, which the page holds at one device unit
// a map pixel, and a 1024 x 1024 and a 4096 x 4096 map, too large for it, half of the cells
// empty, printed to a PDF file and drawn for the print preview, at the printer's own
// resolution. The PDF's size is in the counters.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <random>

#include "BenchTileset.h"
#include "CAppPrinter.h"
#include "CBitmap.h"
#include "CPreviewView.h"
#include "CPrintInfo.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "EditorState.h"

namespace {

constexpr int kTile = 16;

QTemporaryDir& TheFolder() {
    static QTemporaryDir dir;
    return dir;
}

// A map of side x side cells, every second one (at random) empty, the others random tiles,
// with the hover outline on it.
struct HalfEmptyMap {
    explicit HalfEmptyMap(uint32_t side) {
        view.SetDocument(&doc);
        view.resize(800, 600);
        view.OnInitialUpdate();
        view.StartMap(BenchTileset(), kTile, kTile, side, side);
        std::mt19937 random(side);
        std::uniform_int_distribution<int32_t> tile(-255, 255);
        for (uint32_t row = 0; row < side; ++row) {
            for (uint32_t col = 0; col < side; ++col)
                doc.SetCell(col, row, std::max(tile(random), -1));
        }
        g_tileHeld = 1;
        view.WindowProc(WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
        g_tileHeld = 0;
    }
    ~HalfEmptyMap() { view.SetDocument(nullptr); }

    CTessaryDoc doc;
    CTessaryView view;
};

QPrinter& PdfPrinter() {
    QPrinter& printer = CAppPrinter::Instance().Printer();
    CAppPrinter::Instance().SetOutputFileName(TheFolder().filePath(QStringLiteral("map.pdf")));
    return printer;
}

// Argument: the map's side in cells.
void BM_PrintToPdf(benchmark::State& state) {
    HalfEmptyMap map(static_cast<uint32_t>(state.range(0)));
    QPrinter& printer = PdfPrinter();
    for (auto _ : state) {
        CPrintInfo info;
        if (!map.view.PrintTo(printer, info)) state.SkipWithError("the print did not start");
    }
    const QFileInfo pdf(printer.outputFileName());
    state.counters["pdf_MB"] = double(pdf.size()) / 1e6;
    state.counters["dpi"] = printer.resolution();
}

// The preview draws its page when it is made, before it is shown.
void BM_PrintPreview(benchmark::State& state) {
    HalfEmptyMap map(static_cast<uint32_t>(state.range(0)));
    QPrinter& printer = PdfPrinter();
    for (auto _ : state) {
        CPrintInfo info;
        info.m_bPreview = true;
        CPreviewView preview(map.view, printer, info);
        benchmark::DoNotOptimize(preview.PageCount());
    }
}

BENCHMARK(BM_PrintToPdf)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->ArgName("side")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_PrintPreview)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->ArgName("side")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
