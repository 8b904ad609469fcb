#pragma once

#include <cstddef>
#include <string>

// Where an archive's bytes go: a file being saved, a buffer in memory, or a test double.
class IArchiveStream {
public:
    virtual ~IArchiveStream() = default;
    // Writes all of the bytes or fails; on failure returns the errno-style cause (non-zero).
    virtual int Write(const char* data, std::size_t size) = 0;
};

// A buffered byte sink that a document's Serialize writes through, in storing or loading mode.
// A failed write is remembered: later writes are dropped and the caller reads the cause once.
class CArchive {
public:
    enum Mode { store, load };

    CArchive(IArchiveStream& stream, Mode mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    void Write(const char* data, std::size_t size);
    void WriteString(const std::string& text) { Write(text.data(), text.size()); }
    // Hands every buffered byte to the stream; the destructor flushes too.
    void Flush();
    // Drops the buffered bytes, so that the destructor hands nothing more to the stream: what
    // a failed Serialize left behind must not reach a file that is written as it goes.
    void Abort() { m_used = 0; }

    bool Failed() const { return m_error != 0; }
    // The cause of the first failed write, 0 when none failed.
    int Error() const { return m_error; }

private:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    IArchiveStream& m_stream;
    Mode m_mode;
    int m_error = 0;
    std::size_t m_used = 0;
    char m_buffer[kBufferSize];
};
