#include "BackgroundWork.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "DocTemplateString.h"
#include "MessageText.h"
#include "ProgramText.h"
#include "WorkProgress.h"
#include "resource.h"

namespace {

// How often the dialog takes the work's figures; the work itself never waits for it.
constexpr int kFollowIntervalMs = 50;
// The dialog's range: a thousand steps move smoothly whatever the map's size.
constexpr int kDialogSteps = 1000;

unsigned LabelOf(IWorkRunner::Work kind) {
    switch (kind) {
        case IWorkRunner::Work::Open:
            return IDS_OPENING_MAP;
        case IWorkRunner::Work::Save:
            return IDS_SAVING_MAP;
        case IWorkRunner::Work::Expand:
            return IDS_EXPANDING_MAP;
    }
    return IDS_OPENING_MAP;
}

}  // namespace

// The figures the work reports on its thread and the window reads on its own.
class BackgroundWork::SharedProgress : public WorkProgress {
public:
    SharedProgress(bool stoppable, std::function<void()> hook)
        : m_stoppable(stoppable), m_hook(std::move(hook)) {}

    bool Report(uint64_t done, uint64_t total) override {
        if (m_hook) m_hook();
        m_done.store(done, std::memory_order_relaxed);
        m_total.store(total, std::memory_order_relaxed);
        if (!m_stoppable || !m_stopAsked.load()) return true;
        m_refused = true;
        return false;
    }

    void AskToStop() { m_stopAsked = true; }
    bool Refused() const { return m_refused; }
    bool Stoppable() const { return m_stoppable; }
    int Steps() const {
        const uint64_t total = m_total.load(std::memory_order_relaxed);
        const uint64_t done = m_done.load(std::memory_order_relaxed);
        if (total == 0) return 0;
        return static_cast<int>(std::min(done, total) * kDialogSteps / total);
    }

private:
    const bool m_stoppable;
    const std::function<void()> m_hook;
    std::atomic<uint64_t> m_done{0};
    std::atomic<uint64_t> m_total{0};
    std::atomic<bool> m_stopAsked{false};
    // Written on the work's thread, read after it joined.
    bool m_refused = false;
};

BackgroundWork::BackgroundWork(QWidget* window) : m_window(window) {}

BackgroundWork::~BackgroundWork() = default;

bool BackgroundWork::Run(Work kind, uint64_t cells,
                         const std::function<void(WorkProgress&)>& work) {
    // Every way to more work is closed while work runs; should one be left open, that work
    // stays on this thread rather than running beside the other.
    if (cells < m_minCells || IsRunning()) {
        SharedProgress inPlace(false, nullptr);
        work(inPlace);
        return true;
    }
    SharedProgress progress(kind == Work::Open, m_reportHook);
    RunOffThread(kind, progress, work);
    return !progress.Refused();
}

// The window's events go on in a loop of their own until the work's thread ends; the commands
// that would touch the map see IsRunning() and hold back.
void BackgroundWork::RunOffThread(Work kind, SharedProgress& progress,
                                  const std::function<void(WorkProgress&)>& work) {
    QEventLoop loop;
    std::exception_ptr failure;
    m_progress = &progress;
    SetRunning(kind);
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, [&] { ShowDialog(kind, progress); });
    delay.start(kDialogDelayMs);
    QTimer follow;
    QObject::connect(&follow, &QTimer::timeout, [&] { FollowProgress(progress); });
    follow.start(kFollowIntervalMs);
    loop.exec();
    worker.join();
    delete m_dialog.data();
    m_progress = nullptr;
    SetRunning(std::nullopt);
    if (failure) std::rethrow_exception(failure);
}

void BackgroundWork::AskToStop() {
    if (m_progress) m_progress->AskToStop();
}

void BackgroundWork::ShowDialog(Work kind, SharedProgress& progress) {
    auto* dialog = new QProgressDialog(m_window);
    dialog->setWindowTitle(ProgramText::DocString(DocTemplateString::windowTitle));
    dialog->setLabelText(QString::fromStdString(MessageText::Shown(LabelOf(kind))));
    if (progress.Stoppable()) {
        dialog->setCancelButtonText(QString::fromStdString(MessageText::Shown(IDS_STOP_OPENING)));
        QObject::connect(dialog, &QProgressDialog::canceled, [&progress] { progress.AskToStop(); });
    } else {
        dialog->setCancelButton(nullptr);
    }
    // Not modal: the window's menus open and show their items greyed while the work runs.
    dialog->setWindowModality(Qt::NonModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    dialog->setRange(0, kDialogSteps);
    dialog->setValue(progress.Steps());
    dialog->show();
    m_dialog = dialog;
}

// A save or an enlargement cannot be stopped, so a dialog closed by Esc comes back.
void BackgroundWork::FollowProgress(const SharedProgress& progress) {
    if (!m_dialog) return;
    if (!progress.Stoppable() && m_dialog->isHidden()) m_dialog->show();
    m_dialog->setValue(progress.Steps());
}

void BackgroundWork::SetRunning(std::optional<Work> work) {
    m_running = work;
    for (const auto& listener : m_listeners) listener(work.has_value());
}
