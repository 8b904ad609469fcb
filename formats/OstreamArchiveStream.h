#pragma once

#include <cerrno>
#include <ostream>

#include "CArchive.h"

// An archive stream that hands the bytes to a standard stream, so that the editor's writers
// can write wherever a format is asked to.
class OstreamArchiveStream : public IArchiveStream {
public:
    explicit OstreamArchiveStream(std::ostream& out) : m_out(out) {}
    int Write(const char* data, std::size_t size) override {
        m_out.write(data, static_cast<std::streamsize>(size));
        return m_out ? 0 : EIO;
    }

private:
    std::ostream& m_out;
};
