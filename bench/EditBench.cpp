// Editing a 4096 x 4096 map of 16 x 16 tiles in a 1920 x 1080 view (Qt, offscreen) with the
// brush: one step of a drag stroke (the next cell painted and its rectangle repainted), and a
// Ctrl+click that fills the whole map. Each median is printed against its target.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <string>

#include "BenchTileset.h"
#include "CBitmap.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "EditorState.h"

namespace {

constexpr int kTile = 16;
constexpr uint32_t kSide = 4096;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr double kStrokeStepTargetMs = 1.0;
// Well under a second, with the undo step of every changed cell recorded.
constexpr double kFloodFillTargetMs = 750.0;

// Counts the repaints of the view, so that a run shows it measured some.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
    int64_t paints = 0;
};

// An empty map shown in a full-HD view scrolled into its middle, with a tile held and the brush
// chosen.
struct EditedMap {
    EditedMap() {
        view.SetDocument(&doc);
        view.resize(kViewWidth, kViewHeight);
        view.OnInitialUpdate();
        view.StartMap(BenchTileset(), kTile, kTile, kSide, kSide);
        view.SelectTool(ToolKind::Brush);
        view.show();
        QApplication::processEvents();
        view.ScrollToPosition(CPoint(kSide * kTile / 2, kSide * kTile / 2));
        QApplication::processEvents();
        view.viewport()->installEventFilter(&counter);
        g_selTileCol = 1;
        g_selTileRow = 0;
        g_tileHeld = 1;
    }
    ~EditedMap() {
        g_tileHeld = 0;
        view.SetDocument(nullptr);
    }
    void Send(UINT message, unsigned flags, int x, int y) {
        view.WindowProc(message, flags, MAKELPARAM(x, y));
    }

    CTessaryDoc doc;
    CTessaryView view;
    PaintCounter counter;
};

// The pointer moves one cell at a time to and fro along a row of the view, with the button
// held; each step paints a cell and repaints what it changed.
void BM_StrokeStep4096x4096(benchmark::State& state) {
    EditedMap map;
    constexpr int kFirstX = 40, kLastX = kViewWidth - 40, kY = 500;
    int x = kFirstX, step = kTile;
    map.Send(WM_LBUTTONDOWN, MK_LBUTTON, x, kY);
    for (auto _ : state) {
        if (x + step > kLastX || x + step < kFirstX) step = -step;
        x += step;
        map.Send(WM_MOUSEMOVE, MK_LBUTTON, x, kY);
        QApplication::processEvents();
    }
    map.Send(WM_LBUTTONUP, 0, x, kY);
    state.counters["paints/step"] =
        benchmark::Counter(double(map.counter.paints) / double(state.iterations()));
}

// Each Ctrl+click fills the whole map, with tile 1 and tile 2 in turn, and repaints the view.
void BM_FloodFillWhole4096x4096(benchmark::State& state) {
    EditedMap map;
    int tile = 1;
    for (auto _ : state) {
        g_selTileCol = tile;
        map.Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, 300, 300);
        map.Send(WM_LBUTTONUP, MK_CONTROL, 300, 300);
        QApplication::processEvents();
        tile = 3 - tile;
    }
    benchmark::DoNotOptimize(map.doc.Cell(0, 0));
}

BENCHMARK(BM_StrokeStep4096x4096)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_FloodFillWhole4096x4096)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The console report, followed by each median against its target.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate) continue;
            if (run.aggregate_name != "median") continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            m_ms[run.run_name.function_name] = seconds * 1000.0;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        Check("BM_StrokeStep4096x4096", "one stroke step", kStrokeStepTargetMs);
        Check("BM_FloodFillWhole4096x4096", "a fill of the whole map", kFloodFillTargetMs);
    }

    bool TargetsMet() const { return m_met; }

private:
    void Check(const std::string& name, const char* what, double targetMs) {
        const auto found = m_ms.find(name);
        if (found == m_ms.end()) return;
        const bool met = found->second < targetMs;
        m_met = m_met && met;
        std::printf("%s on a %ux%u map: %.3f ms  (target under %.1f ms: %s)\n", what, kSide, kSide,
                    found->second, targetMs, met ? "met" : "MISSED");
    }

    std::map<std::string, double> m_ms;
    bool m_met = true;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.TargetsMet() ? 0 : 1;
}
