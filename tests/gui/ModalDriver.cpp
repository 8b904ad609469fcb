/*
 * Acts on modal windows by polling from timers, which keep firing inside a dialog's own event
 * loop. A test therefore has to arm the wait before the call that opens the dialog. Waits that run
 * out and windows left open are both reported as test failures.
 */
#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QTest>

namespace {

constexpr int kPatienceMs = 10000;

void CloseModalWindows() {
    // A window may refuse close(), so it is then hidden; otherwise this loop would never end.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        if (QApplication::activeModalWidget() == modal) modal->hide();
    }
}

}  // namespace

void ModalDriver::WhenShownImpl(std::function<bool(QWidget*)> matches,
                                std::function<void(QWidget*)> step) {
    // A window that is already modal now does not count, only one that comes after it.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    const QDeadlineTimer deadline(kPatienceMs);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool ready = modal && modal != before && modal->isVisible() && matches(modal);
        if (!ready && !deadline.hasExpired()) return;
        // Stopped before the step, which may run an event loop of its own and would otherwise be
        // started again.
        timer->stop();
        timer->deleteLater();
        if (ready) {
            step(modal);
        } else {
            ADD_FAILURE() << "the expected modal window did not appear";
        }
    });
    timer->start();
}

bool ModalDriver::WaitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(kPatienceMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(5);
    }
    return true;
}

ModalDriver::Watchdog::Watchdog() {
    // Three times the patience of a single wait, 30 seconds, so a failed wait is reported first.
    m_timer.setInterval(3 * kPatienceMs);
    QObject::connect(&m_timer, &QTimer::timeout, [] {
        ADD_FAILURE() << "a modal window was left open";
        CloseModalWindows();
    });
    m_timer.start();
}

ModalDriver::Watchdog::~Watchdog() { CloseModalWindows(); }
