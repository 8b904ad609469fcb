#pragma once

#include <csignal>

// SIGTERM and SIGINT turned from the end of the process into a byte on a pipe: the handler
// writes the byte and does nothing else, since almost nothing is safe inside a handler, and the
// program reads the pipe on its own thread and ends the way it chooses. A signal that was
// ignored when the object came stays ignored: a background job's Ctrl+C is not meant for it.
// One object at a time per process; its end puts back the handling it found.
class TerminationSignals {
public:
    // Both handlers are in place, or neither when the pipe cannot be made.
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    bool IsWatching() const { return m_readFd >= 0; }
    // The pipe's reading end, readable once a signal arrived; -1 when not watching.
    int ReadFd() const { return m_readFd; }
    // Empties the pipe without waiting; whether a signal had arrived.
    bool TakeArrived() const;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGINT};
    static constexpr int kCount = 2;

    int m_readFd = -1;
    int m_writeFd = -1;
    struct sigaction m_previous[kCount] = {};
    bool m_installed[kCount] = {};
};
