// One repaint of a 1920 x 1080 map view at zooms from 25 to 800 %, on a 512 x 512 map (which
// still fills the view at 25 %) and a 4096 x 4096 map of 16 x 16 tiles, every visible cell
// painted or empty. A repaint draws only what it shows, so the large map should cost what the
// small one does, and at 25 % (16 times the cells of 100 %) no more than 1.5 times the 100 %
// figure; the ratios are printed against that target.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "BenchTileset.h"
#include "CBitmap.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "EditorState.h"

namespace {

constexpr int kTile = 16;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr double kTargetRatio = 1.5;

// A view the size of a full-HD screen on a map of side x side cells, three in four painted
// with random tiles, at the zoom, scrolled into the middle, with a hover outline on screen.
struct PaintedMap {
    PaintedMap(uint32_t side, int percent) {
        view.SetDocument(&doc);
        view.resize(kViewWidth, kViewHeight);
        view.OnInitialUpdate();
        view.StartMap(BenchTileset(), kTile, kTile, side, side);
        std::mt19937 random(side);
        std::uniform_int_distribution<int32_t> tile(-64, 255);
        for (uint32_t row = 0; row < side; ++row) {
            for (uint32_t col = 0; col < side; ++col)
                doc.SetCell(col, row, std::max(tile(random), -1));
        }
        while (view.Zoom().Percent() < percent) view.OnZoomIn();
        while (view.Zoom().Percent() > percent) view.OnZoomOut();
        view.show();
        QApplication::processEvents();
        const CSize total = view.GetDeviceTotalSize();
        view.ScrollToPosition(CPoint(total.cx / 2, total.cy / 2));
        g_tileHeld = 1;
        view.WindowProc(WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
        g_tileHeld = 0;
        QApplication::processEvents();
    }
    ~PaintedMap() { view.SetDocument(nullptr); }

    CTessaryDoc doc;
    CTessaryView view;
};

constexpr uint32_t kSmallSide = 512;
constexpr uint32_t kLargeSide = 4096;

// Arguments: the zoom in percent, the map's side in cells.
void BM_Repaint(benchmark::State& state) {
    PaintedMap map(static_cast<uint32_t>(state.range(1)), static_cast<int>(state.range(0)));
    for (auto _ : state) map.view.viewport()->repaint();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// Medians of a few runs, in processor time: the figures are ratios of runs made one after the
// other, and other work on the machine should not tip them.
BENCHMARK(BM_Repaint)
    ->ArgsProduct({{25, 33, 50, 67, 100, 150, 200, 300, 400, 600, 800}, {kSmallSide, kLargeSide}})
    ->ArgNames({"zoom", "side"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// The console report, followed by each zoom's repaint of the large map as a multiple of the
// large map at 100 % and of the small map at the same zoom.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate) continue;
            if (run.aggregate_name != "median") continue;
            int zoom = 0;
            unsigned side = 0;
            if (std::sscanf(run.run_name.args.c_str(), "zoom:%d/side:%u", &zoom, &side) == 2)
                m_times[{zoom, side}] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto base = m_times.find({100, kLargeSide});
        if (base == m_times.end() || base->second <= 0) return;
        std::printf("\nrepaint of a %dx%d view, %ux%u map (target %.2fx the 100 %% figure):\n",
                    kViewWidth, kViewHeight, kLargeSide, kLargeSide, kTargetRatio);
        for (const auto& [key, time] : m_times) {
            if (key.second != kLargeSide) continue;
            const double ofBase = time / base->second;
            const auto small = m_times.find({key.first, kSmallSide});
            const double ofSmall =
                small != m_times.end() && small->second > 0 ? time / small->second : 0.0;
            const bool met = ofBase <= kTargetRatio;
            m_met = m_met && met;
            std::printf("  %3d %%: %6.2f ms  %.2fx the 100 %% figure (%s), %.2fx the %ux%u map\n",
                        key.first, time, ofBase, met ? "met" : "MISSED", ofSmall, kSmallSide,
                        kSmallSide);
        }
    }

    bool TargetMet() const { return m_met; }

private:
    std::map<std::pair<int, unsigned>, double> m_times;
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
