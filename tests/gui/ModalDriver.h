#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Drives modal windows from inside their own event loops, so that a test can open a dialog
// with exec() and still act on it; a watchdog closes whatever a failed step left open.
class ModalDriver {
public:
    // Runs step on the next modal window of type T once it is on screen.
    template <class T>
    static void WhenShown(std::function<void(T*)> step) {
        WhenShownImpl([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                      [step](QWidget* w) { step(qobject_cast<T*>(w)); });
    }

    // Processes events until done() holds or about ten seconds have passed.
    static bool WaitUntil(const std::function<bool()>& done);

    // Closes every modal window that is still open when the test ends, and says so.
    class Watchdog {
    public:
        Watchdog();
        ~Watchdog();
        Watchdog(const Watchdog&) = delete;
        Watchdog& operator=(const Watchdog&) = delete;

    private:
        QTimer m_timer;
    };

private:
    static void WhenShownImpl(std::function<bool(QWidget*)> matches,
                              std::function<void(QWidget*)> step);
};
