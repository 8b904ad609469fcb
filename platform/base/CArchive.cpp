/*
 * Gathers small writes in a buffer and hands them to the stream when the next does not fit.
 */
#include "CArchive.h"

#include <cstring>

CArchive::CArchive(IArchiveStream& stream, Mode mode) : m_stream(stream), m_mode(mode) {}

CArchive::~CArchive() { Flush(); }

void CArchive::Write(const char* data, std::size_t size) {
    if (Failed()) return;
    if (size > kBufferSize - m_used) {
        // Earlier bytes go out first, so a block written straight to the stream keeps its order.
        Flush();
        if (Failed()) return;
        if (size >= kBufferSize) {
            m_error = m_stream.Write(data, size);
            return;
        }
    }
    std::memcpy(m_buffer + m_used, data, size);
    m_used += size;
}

void CArchive::Flush() {
    if (m_used == 0 || Failed()) {
        m_used = 0;
        return;
    }
    m_error = m_stream.Write(m_buffer, m_used);
    m_used = 0;
}
