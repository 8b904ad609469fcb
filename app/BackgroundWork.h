#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "IWorkRunner.h"

class QWidget;

// Runs the long steps of a large map on a thread of their own while the window goes on
// repainting and answering: after a short delay a progress dialog tells how far the work is,
// and an open may be stopped from it. Smaller work runs in place at once, as it always did.
class BackgroundWork : public IWorkRunner {
public:
    // About a million cells take a few tens of milliseconds to read or write; below that the
    // window is never held long enough to notice.
    static constexpr uint64_t kMinCells = uint64_t{1} << 20;
    static constexpr int kDialogDelayMs = 300;

    // The dialog belongs to window, which must outlive this object.
    explicit BackgroundWork(QWidget* window);
    ~BackgroundWork() override;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    bool Run(Work kind, uint64_t cells, const std::function<void(WorkProgress&)>& work) override;
    bool IsRunning() const override { return m_running.has_value(); }
    // What runs off the window's thread now; nothing otherwise.
    std::optional<Work> Running() const { return m_running; }
    // Told on the window's thread when work leaves it (true) and when that work has ended.
    void AddRunningListener(std::function<void(bool running)> listener) {
        m_listeners.push_back(std::move(listener));
    }
    // The progress dialog while it is shown; null before the delay and after the work.
    QProgressDialog* Dialog() const { return m_dialog.data(); }
    // Stops a running open as the dialog's stop button does; a save or an enlargement runs on
    // to its end.
    void AskToStop();

    // For tests: the size from which work leaves the window's thread, and a step taken at each
    // report of progress on the work's thread (a pause, to make the work last).
    void SetMinCells(uint64_t cells) { m_minCells = cells; }
    void SetReportHook(std::function<void()> hook) { m_reportHook = std::move(hook); }

private:
    class SharedProgress;

    void RunOffThread(Work kind, SharedProgress& progress,
                      const std::function<void(WorkProgress&)>& work);
    void ShowDialog(Work kind, SharedProgress& progress);
    void FollowProgress(const SharedProgress& progress);
    void SetRunning(std::optional<Work> work);

    QWidget* m_window;
    uint64_t m_minCells = kMinCells;
    std::function<void()> m_reportHook;
    std::vector<std::function<void(bool)>> m_listeners;
    std::optional<Work> m_running;
    SharedProgress* m_progress = nullptr;
    QPointer<QProgressDialog> m_dialog;
};
