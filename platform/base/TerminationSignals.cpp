#include "TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// The handler's only state; a lock-free atomic is safe to read inside it.
std::atomic<int> g_writeFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// A full pipe drops the byte: those already in it wake the reader all the same.
extern "C" void WriteSignalByte(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_writeFd.load(), &byte, 1);
    errno = savedErrno;
}

}  // namespace

// Nothing here reaches a program the editor starts: exec puts caught signals back to their
// default, the pipe closes on exec, and the signal mask is left alone.
TerminationSignals::TerminationSignals() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    m_readFd = fds[0];
    m_writeFd = fds[1];
    g_writeFd.store(m_writeFd);
    struct sigaction action {};
    action.sa_handler = WriteSignalByte;
    // Reads and waits that a signal interrupts go on, in every thread.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kCount; ++i) {
        if (::sigaction(kSignals[i], nullptr, &m_previous[i]) != 0 ||
            m_previous[i].sa_handler == SIG_IGN) {
            continue;
        }
        m_installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals() {
    for (int i = 0; i < kCount; ++i) {
        if (m_installed[i]) ::sigaction(kSignals[i], &m_previous[i], nullptr);
    }
    if (!IsWatching()) return;
    g_writeFd.store(-1);
    ::close(m_writeFd);
    ::close(m_readFd);
}

bool TerminationSignals::TakeArrived() const {
    if (!IsWatching()) return false;
    bool arrived = false;
    unsigned char bytes[16];
    for (;;) {
        const ssize_t count = ::read(m_readFd, bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return arrived;
        arrived = true;
    }
}
