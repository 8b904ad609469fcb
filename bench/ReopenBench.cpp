// Opening a remembered 4096 x 4096 map of 16 x 16 tiles from the command line (--tileset,
// --tile-size): the whole start-up of the editor, from its InitInstance to the first paint of
// the map view, offscreen. The goal is under a second.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CMainFrame.h"
#include "CTessaryApp.h"
#include "CTessaryView.h"
#include "EditorState.h"
#include "IUserDialogs.h"

namespace {

constexpr int kSide = 4096;

// Nobody to answer: a question or message means the start did not go as measured.
class NoUser : public IUserDialogs {
public:
    Answer AskYesNoCancel(const std::string& text) override { return Note(text, Answer::Cancel); }
    Answer AskYesNo(const std::string& text) override { return Note(text, Answer::No); }
    Answer AskYesCancel(const std::string& text) override { return Note(text, Answer::Cancel); }
    void ShowMessage(const std::string& text, Icon) override { Note(text, Answer::No); }
    std::optional<SaveAsAnswer> AskSaveAsFileName(const SaveAsRequest&) override {
        Note("Save As", Answer::Cancel);
        return std::nullopt;
    }
    std::string m_first;

private:
    Answer Note(const std::string& text, Answer answer) {
        if (m_first.empty()) m_first = text;
        return answer;
    }
};

struct Files {
    QTemporaryDir dir;
    std::string map;
    std::string tileset;
};

// A map of random two-digit tiles, three cells in four painted, and its 256 x 256 tileset.
const Files& TheFiles() {
    static Files files;
    if (!files.map.empty()) return files;
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y, (x ^ y) & 0xff));
    }
    files.tileset = files.dir.filePath(QStringLiteral("tiles.bmp")).toStdString();
    image.save(QString::fromStdString(files.tileset), "BMP");
    files.map = files.dir.filePath(QStringLiteral("huge.map")).toStdString();
    QFile file(QString::fromStdString(files.map));
    if (!file.open(QIODevice::WriteOnly)) return files;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> tile(-32, 98);
    QByteArray row;
    file.write(QByteArray::number(kSide) + '|' + QByteArray::number(kSide));
    for (int y = 0; y < kSide; ++y) {
        row = "\r\n";
        for (int x = 0; x < kSide; ++x) {
            if (x > 0) row += '|';
            const int value = std::max(tile(random), -1) + 1;
            row += static_cast<char>('0' + value / 10);
            row += static_cast<char>('0' + value % 10);
        }
        file.write(row);
    }
    return files;
}

void BM_OpenFromCommandLineToFirstPaint(benchmark::State& state) {
    const Files& files = TheFiles();
    for (auto _ : state) {
        ResetEditorState();
        CTessaryApp app;
        NoUser user;
        app.SetUserDialogs(&user);
        app.SetCommandLine({files.map, "--tileset", files.tileset, "--tile-size", "16x16"});
        if (!app.InitInstance()) {
            state.SkipWithError("the editor did not start");
            break;
        }
        CTessaryView* view = app.GetMainFrame()->GetMapView();
        if (view->Columns() != kSide || !user.m_first.empty()) {
            state.SkipWithError(("the map was not opened: " + user.m_first).c_str());
            app.ExitInstance();
            break;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(view->viewport()->grab());
        state.PauseTiming();
        app.ExitInstance();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFromCommandLineToFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // A settings, runtime and state folder of its own, so that nothing of the user's is read.
    static QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string folder = home.filePath(QString::fromLatin1(name)).toStdString();
        QDir().mkpath(QString::fromStdString(folder));
        QFile::setPermissions(QString::fromStdString(folder), QFileDevice::ReadOwner |
                                                                  QFileDevice::WriteOwner |
                                                                  QFileDevice::ExeOwner);
        setenv(name, folder.c_str(), 1);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Where the eraser cursor is found, as scripts/run starts the editor.
    QDir::setCurrent(QStringLiteral(TESSARY_SOURCE_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
