/*
 * Raises real signals in the test process and checks that TerminationSignals reports them through
 * its pipe instead of letting them end the process. The tests poll the pipe's read end, drain it
 * with TakeArrived, and compare the signal handling before, during and after a watcher's life.
 * Handling belongs to the whole process, so each watcher sits in a scope that ends before the old
 * handling is checked or put back.
 */
#include "TerminationSignals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace {

bool Readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    // The zero timeout makes an empty pipe answer at once. POLLIN is checked as well because poll
    // also returns 1 for a hang-up or an error.
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

// Sets a signal's handling for one test and puts back what was there.
class ScopedHandling {
public:
    ScopedHandling(int signal, void (*handler)(int)) : m_signal(signal) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &m_previous);
    }
    ~ScopedHandling() { ::sigaction(m_signal, &m_previous, nullptr); }
    ScopedHandling(const ScopedHandling&) = delete;
    ScopedHandling& operator=(const ScopedHandling&) = delete;

private:
    int m_signal;
    struct sigaction m_previous {};
};

// With a null new action, sigaction only reports the current handling and changes nothing.
void (*HandlerOf(int signal))(int) {
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

volatile std::sig_atomic_t g_seen = 0;
void NoteSignal(int signal) { g_seen = signal; }

TEST(TerminationSignals, EachSignalArrivesOnThePipeAndTheProcessGoesOn) {
    for (const int signal : {SIGTERM, SIGINT}) {
        TerminationSignals signals;
        ASSERT_TRUE(signals.IsWatching());
        EXPECT_FALSE(Readable(signals.ReadFd()));
        EXPECT_FALSE(signals.TakeArrived());
        // raise returns only after the handler has run, so both signals are dealt with before the
        // pipe is polled.
        std::raise(signal);
        std::raise(signal);
        EXPECT_TRUE(Readable(signals.ReadFd())) << signal;
        EXPECT_TRUE(signals.TakeArrived()) << signal;
        // Both are taken at once: one end for any number of signals.
        EXPECT_FALSE(Readable(signals.ReadFd())) << signal;
        EXPECT_FALSE(signals.TakeArrived()) << signal;
    }
}

TEST(TerminationSignals, AFullPipeNeverHoldsTheHandler) {
    TerminationSignals signals;
    // More than a pipe holds (64 KiB on Linux); a handler that waited would hang here.
    for (int i = 0; i < 70000; ++i) std::raise(SIGTERM);
    EXPECT_TRUE(signals.TakeArrived());
    std::raise(SIGINT);
    EXPECT_TRUE(signals.TakeArrived()) << "the emptied pipe takes signals again";
}

TEST(TerminationSignals, TheHandlingFoundIsPutBack) {
    {
        TerminationSignals signals;
        EXPECT_NE(HandlerOf(SIGTERM), SIG_DFL);
    }
    // Holds only if the test program itself was started with default handling for both signals.
    EXPECT_EQ(HandlerOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(HandlerOf(SIGINT), SIG_DFL);

    // Installed before the watcher is made, so this is the handling it finds and has to restore.
    const ScopedHandling own(SIGTERM, NoteSignal);
    { TerminationSignals signals; }
    g_seen = 0;
    std::raise(SIGTERM);
    EXPECT_EQ(g_seen, SIGTERM);
}

TEST(TerminationSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    const ScopedHandling ignored(SIGINT, SIG_IGN);
    {
        TerminationSignals signals;
        ASSERT_TRUE(signals.IsWatching());
        std::raise(SIGINT);
        EXPECT_FALSE(signals.TakeArrived());
        // Shows that the watcher still works, so the false above comes from SIGINT being ignored.
        std::raise(SIGTERM);
        EXPECT_TRUE(signals.TakeArrived());
    }
    EXPECT_EQ(HandlerOf(SIGINT), SIG_IGN);
}

// A program started while the signals are watched has their default handling and no end of
// the pipe: its SIGTERM ends it.
TEST(TerminationSignals, AStartedProgramEndsOnItsSignal) {
    TerminationSignals signals;
    // Exit status 3 means the descriptor leaked into the shell, 4 that the shell outlived its own
    // SIGTERM, and 127 that it never started.
    const std::string script = "test ! -e /proc/$$/fd/" + std::to_string(signals.ReadFd()) +
                               " || exit 3; kill -TERM $$; exit 4";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(signals.TakeArrived());
}

}  // namespace
