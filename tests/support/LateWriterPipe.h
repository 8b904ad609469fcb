#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// A named pipe whose writer turns up only after half a second, then opens and closes its end
// once. Code that opens the pipe and waits for a writer is thus released late instead of
// hanging the test for good, and the test can see that it waited.
class LateWriterPipe {
public:
    explicit LateWriterPipe(std::string path) : m_path(std::move(path)) {
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
        if (m_made) m_writer = std::thread([this] { PlayWriter(); });
    }
    ~LateWriterPipe() {
        m_stop = true;
        if (m_writer.joinable()) m_writer.join();
        ::unlink(m_path.c_str());
    }
    LateWriterPipe(const LateWriterPipe&) = delete;
    LateWriterPipe& operator=(const LateWriterPipe&) = delete;

    bool Made() const { return m_made; }
    const std::string& Path() const { return m_path; }

private:
    void PlayWriter() {
        using Clock = std::chrono::steady_clock;
        const auto firstTry = Clock::now() + std::chrono::milliseconds(500);
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        while (!m_stop && Clock::now() < firstTry)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!m_stop && Clock::now() < giveUp) {
            // Succeeds only while a reader has the pipe open or waits in opening it.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::thread m_writer;
};
