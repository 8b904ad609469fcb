// One repaint of a 1920 x 1080 map view, for a 64 x 64 map and a 4096 x 4096 map of 16 x 16
// tiles, run in the same process. A repaint draws only the cells it shows, so the large map
// should cost about what the small one does; the ratio is printed against its target.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "CBitmap.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "EditorState.h"

namespace {

constexpr int kTile = 16;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr double kTargetRatio = 1.5;

// A 256 x 256 tileset of 256 tiles, each a different colour with a pattern in it.
CBitmap& TheTileset() {
    static CBitmap tileset;
    static QTemporaryDir dir;
    if (!tileset.IsLoaded()) {
        QImage image(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x, y, (x ^ y) & 0xff));
        }
        const QString path = dir.filePath(QStringLiteral("tiles.bmp"));
        image.save(path, "BMP");
        tileset.LoadFromFile(path);
    }
    return tileset;
}

// A view the size of a full-HD screen on a map of side x side cells, three in four painted
// with random tiles, scrolled into the middle, with a hover outline on screen.
struct PaintedMap {
    explicit PaintedMap(uint32_t side) {
        view.SetDocument(&doc);
        view.resize(kViewWidth, kViewHeight);
        view.OnInitialUpdate();
        view.StartMap(TheTileset(), kTile, kTile, side, side);
        std::mt19937 random(side);
        std::uniform_int_distribution<int32_t> tile(-64, 255);
        for (uint32_t row = 0; row < side; ++row) {
            for (uint32_t col = 0; col < side; ++col)
                doc.SetCell(col, row, std::max(tile(random), -1));
        }
        view.show();
        QApplication::processEvents();
        const int middle = int(side) * kTile / 2;
        view.ScrollToPosition(CPoint(middle, middle));
        g_tileHeld = 1;
        view.WindowProc(WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
        g_tileHeld = 0;
        QApplication::processEvents();
    }
    ~PaintedMap() { view.SetDocument(nullptr); }

    CTessaryDoc doc;
    CTessaryView view;
};

void RepaintMap(benchmark::State& state, uint32_t side) {
    PaintedMap map(side);
    for (auto _ : state) map.view.viewport()->repaint();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_Repaint64x64(benchmark::State& state) { RepaintMap(state, 64); }
void BM_Repaint4096x4096(benchmark::State& state) { RepaintMap(state, 4096); }

// Medians of a few runs, in processor time: the figure is a ratio of two runs made one after
// the other, and other work on the machine should not tip it.
BENCHMARK(BM_Repaint64x64)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Repaint4096x4096)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The console report, followed by the large map's repaint as a multiple of the small one's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate) continue;
            if (run.aggregate_name != "median") continue;
            m_times[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto small = m_times.find("BM_Repaint64x64");
        const auto large = m_times.find("BM_Repaint4096x4096");
        if (small == m_times.end() || large == m_times.end() || small->second <= 0) return;
        const double ratio = large->second / small->second;
        m_met = ratio <= kTargetRatio;
        std::printf(
            "\nrepaint of a %dx%d view: 4096x4096 map %.2fx the 64x64 map  "
            "(target %.2fx: %s)\n",
            kViewWidth, kViewHeight, ratio, kTargetRatio, m_met ? "met" : "MISSED");
    }

    bool TargetMet() const { return m_met; }

private:
    std::map<std::string, double> m_times;
    bool m_met = true;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.TargetMet() ? 0 : 1;
}
