/*
 * Copies the unsaved map on the calling thread and has a worker thread write or remove its file. A
 * reported change arms the timer, whose timeout posts a copy; a save posts a removal. The mutex
 * guards the waiting request, the spare map and the two flags the worker shares; the timer and
 * m_fileMayExist stay outside it, untouched by the worker.
 */
#include "CRecoveryKeeper.h"

#include <unistd.h>

#include <utility>

#include "RecoveryFile.h"

CRecoveryKeeper::CRecoveryKeeper(CRecoverySlot slot, Source source)
    : m_slot(std::move(slot)), m_source(std::move(source)) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultInterval);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { KeepAside(); });
    m_worker = std::thread([this] { Work(); });
}

CRecoveryKeeper::~CRecoveryKeeper() {
    m_timer.stop();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_next.reset();
    }
    m_wake.notify_one();
    m_worker.join();
}

void CRecoveryKeeper::OnModifiedChanged(bool modified) {
    if (modified) {
        // A running timer is not restarted, or steady editing would put the copy off forever: with
        // 10000 ms, changes at 0 s and 9 s are both kept at 10 s.
        if (!m_timer.isActive()) m_timer.start();
        return;
    }
    m_timer.stop();
    if (!m_fileMayExist) return;
    m_fileMayExist = false;
    Post({std::nullopt});
}

void CRecoveryKeeper::KeepNow() {
    KeepAside();
    WaitUntilIdle();
}

void CRecoveryKeeper::Finish() {
    m_timer.stop();
    WaitUntilIdle();
    // Only once the worker is idle, since a write still under way could bring the file back.
    m_slot.Discard();
    m_fileMayExist = false;
}

void CRecoveryKeeper::SetInterval(std::chrono::milliseconds interval) {
    m_timer.setInterval(interval);
}

void CRecoveryKeeper::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_next && !m_busy; });
}

void CRecoveryKeeper::KeepAside() {
    m_timer.stop();
    KeptMap map;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Empty while the worker still holds the last map; the source then fills fresh storage.
        map = std::move(m_spare);
    }
    if (!m_source(map)) return;
    m_fileMayExist = true;
    Post({std::move(map)});
}

void CRecoveryKeeper::Post(Request request) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_next = std::move(request);
    }
    m_wake.notify_one();
}

void CRecoveryKeeper::Work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_next; });
        if (m_stop) break;
        Request request = std::move(*m_next);
        m_next.reset();
        // Set before the lock is released: m_next is already empty, so WaitUntilIdle would
        // otherwise return during the write.
        m_busy = true;
        lock.unlock();
        Carry(request);
        lock.lock();
        if (request.map) m_spare = std::move(*request.map);
        m_busy = false;
        m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}

// A failed write leaves the earlier kept map, if any; the next change tries again.
void CRecoveryKeeper::Carry(const Request& request) const {
    if (request.map) {
        RecoveryFile::Write(m_slot.DataPath(), *request.map);
    } else {
        ::unlink(m_slot.DataPath().c_str());
    }
}
