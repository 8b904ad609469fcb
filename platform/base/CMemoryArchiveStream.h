#pragma once

#include <string>

#include "CArchive.h"

// An archive stream that collects the bytes in a string.
class CMemoryArchiveStream : public IArchiveStream {
public:
    CMemoryArchiveStream() = default;
    // Room for `capacity` bytes from the start, so that appending never reallocates.
    explicit CMemoryArchiveStream(std::size_t capacity) { m_bytes.reserve(capacity); }
    int Write(const char* data, std::size_t size) override {
        m_bytes.append(data, size);
        return 0;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};
