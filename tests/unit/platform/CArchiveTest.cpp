/*
 * Checks that an archive opened for storing passes on what is written to it, complete and in
 * order, and that its first failure sticks. Each archive writes to a stream the test owns and
 * inspects afterwards.
 */
#include "CArchive.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "CMemoryArchiveStream.h"

namespace {

// Accepts a fixed number of bytes, then fails every write with the given cause.
class FailingStream : public IArchiveStream {
public:
    FailingStream(std::size_t capacity, int cause) : m_capacity(capacity), m_cause(cause) {}
    int Write(const char* data, std::size_t size) override {
        if (m_bytes.size() + size > m_capacity) return m_cause;
        m_bytes.append(data, size);
        return 0;
    }
    std::string m_bytes;

private:
    std::size_t m_capacity;
    int m_cause;
};

TEST(CArchive, BuffersSmallAndLargeWritesInOrder) {
    CMemoryArchiveStream stream;
    std::string big(200 * 1024, 'x');
    {
        // There is no Flush in this block: the archive's destruction at its end must deliver what
        // is still buffered before the bytes are compared.
        CArchive ar(stream, CArchive::store);
        ar.WriteString("head|");
        ar.WriteString(big);
        ar.WriteString("|tail");
        EXPECT_FALSE(ar.Failed());
    }
    EXPECT_EQ(stream.Bytes(), "head|" + big + "|tail");
}

TEST(CArchive, RemembersTheFirstFailureAndDropsLaterWrites) {
    FailingStream stream(10, ENOSPC);
    CArchive ar(stream, CArchive::store);
    ar.WriteString(std::string(100 * 1024, 'a'));
    ar.Flush();
    ASSERT_TRUE(ar.Failed());
    EXPECT_EQ(ar.Error(), ENOSPC);
    ar.WriteString("more");
    ar.Flush();
    EXPECT_EQ(ar.Error(), ENOSPC);
    // "more" has 4 bytes and would fit into the capacity of 10, so an empty stream shows that the
    // archive itself dropped it.
    EXPECT_TRUE(stream.m_bytes.empty());
}

}  // namespace
