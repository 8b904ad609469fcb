#include <QCoreApplication>
#include <QMetaObject>
#include <QSocketNotifier>

#include "CMainFrame.h"
#include "CRecoveryKeeper.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "TerminationSignals.h"

// SIGTERM and SIGINT (a session logging out, kill, Ctrl+C in the terminal) end the editor as
// closing its window does, except that nobody is there to answer the save prompt: an unsaved
// map is kept for the next start, which offers it as it offers a crashed editor's map.
void CTessaryApp::WatchTerminationSignals() {
    m_pTerminationSignals = std::make_unique<TerminationSignals>();
    if (!m_pTerminationSignals->IsWatching()) return;
    m_pSignalNotifier =
        std::make_unique<QSocketNotifier>(m_pTerminationSignals->ReadFd(), QSocketNotifier::Read);
    QObject::connect(m_pSignalNotifier.get(), &QSocketNotifier::activated, m_pSignalNotifier.get(),
                     [this] {
                         if (m_pTerminationSignals->TakeArrived()) OnTerminationSignal();
                     });
}

// Last of all at the end: a signal while the settings are written is taken and changes nothing.
void CTessaryApp::StopWatchingTerminationSignals() {
    m_pSignalNotifier.reset();
    m_pTerminationSignals.reset();
}

// A second signal while ending changes nothing: the keep-aside under way is not cut short.
void CTessaryApp::OnTerminationSignal() {
    if (m_signalEnd != SignalEnd::None) return;
    m_signalEnd = SignalEnd::Waiting;
    EndForSignalOnceIdle();
}

// The map is the work's while it runs: an open is stopped as its stop button does, a save
// (whose earlier file stays until the new one is complete) or an enlargement runs to its end.
// The end comes once the command that ran the work has taken its outcome, so that a save has
// marked the map saved and a stopped open has left the map as it was.
void CTessaryApp::OnWorkEndedForSignal() {
    if (m_signalEnd != SignalEnd::Waiting) return;
    QMetaObject::invokeMethod(
        m_pSignalNotifier.get(), [this] { EndForSignalOnceIdle(); }, Qt::QueuedConnection);
}

void CTessaryApp::EndForSignalOnceIdle() {
    if (m_signalEnd != SignalEnd::Waiting) return;
    if (m_pMainFrame && m_pMainFrame->Work().IsRunning()) {
        m_pMainFrame->Work().AskToStop();
        return;
    }
    m_signalEnd = SignalEnd::Done;
    KeepMapForNextStart();
    // In Qt 6 this ends every event loop of the thread, those of modal dialogs and message
    // boxes too, and a loop started later returns at once until the message loop has returned:
    // what was open ends as its Cancel would, and nothing more is asked.
    // The status is a normal close's, 0: the editor ended as asked and lost nothing, and the
    // one who sent the signal (a session, a script) gets what a close gives it.
    QCoreApplication::exit(0);
}

// Written completely and synced before the end, then left as a crashed editor leaves it: the
// keeper goes with the slot's files in place, so that nothing run on the way out removes them.
void CTessaryApp::KeepMapForNextStart() {
    if (!m_pRecoveryKeeper || !DocumentIsModified()) return;
    MapDocument()->SetModifiedListener(nullptr);
    m_pRecoveryKeeper->KeepNow();
    m_pRecoveryKeeper.reset();
}
