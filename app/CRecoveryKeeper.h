#pragma once

#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "CRecoverySlot.h"
#include "KeptMap.h"

// Keeps the unsaved map aside in this editor's recovery slot a while after a change, so that a
// crash loses at most that while's work. The map is copied on the GUI thread when the timer
// fires; the file is written on a thread of its own, so painting never waits for the disk.
class CRecoveryKeeper {
public:
    // Fills map with the map to keep as it stands, reusing the storage it holds; false when
    // there is nothing unsaved to keep.
    using Source = std::function<bool(KeptMap& map)>;
    static constexpr std::chrono::milliseconds kDefaultInterval{10000};

    CRecoveryKeeper(CRecoverySlot slot, Source source);
    // Finishes the write under way and leaves the slot's files, as a crash would.
    ~CRecoveryKeeper();
    CRecoveryKeeper(const CRecoveryKeeper&) = delete;
    CRecoveryKeeper& operator=(const CRecoveryKeeper&) = delete;

    // What the document reports: a change starts the interval unless it is running already; a
    // save or discard removes the kept map.
    void OnModifiedChanged(bool modified);
    // Keeps the map aside at once and waits until the file is written.
    void KeepNow();
    // A normal end: the kept map and the slot are removed.
    void Finish();

    // The time from the first change after a keep-aside to the next keep-aside.
    void SetInterval(std::chrono::milliseconds interval);
    // Waits until every keep-aside and removal asked for so far is done.
    void WaitUntilIdle();
    const std::string& FilePath() const { return m_slot.DataPath(); }

private:
    // A map to write, or none to remove the file.
    struct Request {
        std::optional<KeptMap> map;
    };

    void KeepAside();
    void Post(Request request);
    void Work();
    void Carry(const Request& request) const;

    CRecoverySlot m_slot;
    Source m_source;
    QTimer m_timer;
    bool m_fileMayExist = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    // Only the latest request waits: a newer map makes an older one not yet written useless.
    std::optional<Request> m_next;
    // The cells of the last map written, handed back for the next copy: storage that is in
    // memory already copies several times faster than fresh pages.
    KeptMap m_spare;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;
};
