/*
 * Tests how a buffer treats its cells and its block of memory when it is resized, assigned, moved
 * or released. RecordedStorage logs the requests made through CellStorage, and FailingAllocation
 * refuses them. Both put the earlier functions back when destroyed, so their scopes have to nest.
 * Block addresses are compared to show that a block was kept or handed over, not copied.
 */
#include "CellBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CellStorage.h"
#include "FailingAllocation.h"

namespace {

std::vector<int16_t> Cells(const CellBuffer<int16_t>& buffer) {
    return {buffer.begin(), buffer.end()};
}

CellBuffer<int16_t> BufferOf(const std::vector<int16_t>& cells) {
    CellBuffer<int16_t> buffer;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot stand
    // in a function that returns a buffer.
    EXPECT_TRUE(buffer.Assign(cells.data(), cells.size()));
    return buffer;
}

// While one is alive, records the size of every block the buffers ask for and counts the blocks
// they give back.
class RecordedStorage {
public:
    // The log is static because the functions put in place are static and have no object to write
    // to. It is cleared here so that each recording starts from nothing.
    RecordedStorage() : m_previous(CellStorage::Replace({Reallocate, Release})) {
        s_asked.clear();
        s_released = 0;
    }
    ~RecordedStorage() { CellStorage::Replace(m_previous); }
    RecordedStorage(const RecordedStorage&) = delete;
    RecordedStorage& operator=(const RecordedStorage&) = delete;

    static std::vector<std::size_t> s_asked;
    static int s_released;

private:
    static void* Reallocate(void* block, std::size_t bytes) {
        // The vector grows through operator new and not through CellStorage, so logging a request
        // does not log another one.
        s_asked.push_back(bytes);
        return std::realloc(block, bytes);
    }
    static void Release(void* block) {
        ++s_released;
        std::free(block);
    }

    CellStorage::Functions m_previous;
};
std::vector<std::size_t> RecordedStorage::s_asked;
int RecordedStorage::s_released = 0;

}  // namespace

TEST(CellBuffer, GrowingAndShrinkingKeepTheCellsAndTheRoomIsExactlyWhatWasAsked) {
    const RecordedStorage storage;
    CellBuffer<int16_t> buffer;
    ASSERT_TRUE(buffer.Resize(3, 7));
    buffer[1] = -2;
    ASSERT_TRUE(buffer.Resize(6, 9));
    EXPECT_EQ(Cells(buffer), (std::vector<int16_t>{7, -2, 7, 9, 9, 9}));
    EXPECT_EQ(buffer.Capacity(), 6u);

    // Shrinking keeps the room, so that growing back into it asks for nothing.
    buffer.Resize(2, 0);
    EXPECT_EQ(Cells(buffer), (std::vector<int16_t>{7, -2}));
    ASSERT_TRUE(buffer.Resize(5, 1));
    EXPECT_EQ(Cells(buffer), (std::vector<int16_t>{7, -2, 1, 1, 1}));
    EXPECT_EQ(buffer.Capacity(), 6u);

    ASSERT_TRUE(buffer.Reserve(100));
    EXPECT_EQ(Cells(buffer), (std::vector<int16_t>{7, -2, 1, 1, 1}));
    // At two bytes a cell, 3, 6 and 100 cells make 6, 12 and 200 bytes. Growing from 2 to 5 cells
    // left no entry, as 5 fit in the room for 6.
    EXPECT_EQ(RecordedStorage::s_asked, (std::vector<std::size_t>{6, 12, 200}));

    buffer.Release();
    EXPECT_EQ(buffer.Size(), 0u);
    EXPECT_EQ(buffer.Capacity(), 0u);
    // Growing went through Reallocate, so the only block given back is the last one.
    EXPECT_EQ(RecordedStorage::s_released, 1);
}

// The last Reserve asks for a count whose size at two bytes a cell wraps to 0, so it has to be
// refused by the count and not by the byte size.
TEST(CellBuffer, ARefusedAllocationChangesNothing) {
    CellBuffer<int16_t> buffer = BufferOf({1, 2, 3});
    const int16_t* const block = buffer.Data();
    // Built before the failing scope, since the vector's own allocation would fail inside it.
    const std::vector<int16_t> other(10, 5);
    {
        const FailingAllocation outOfMemory(1);
        EXPECT_FALSE(buffer.Reserve(4));
        EXPECT_FALSE(buffer.Resize(4, 0));
        EXPECT_FALSE(buffer.Assign(other.data(), other.size()));
        // What fits in the room held needs no allocation.
        ASSERT_TRUE(buffer.Assign(other.data(), 2));
        ASSERT_TRUE(buffer.Resize(3, 8));
    }
    // More cells than memory can address are refused before anything is asked for.
    EXPECT_FALSE(buffer.Reserve(SIZE_MAX / 2 + 1));
    EXPECT_EQ(buffer.Data(), block);
    EXPECT_EQ(buffer.Capacity(), 3u);
    EXPECT_EQ(Cells(buffer), (std::vector<int16_t>{5, 5, 8}));
}

TEST(CellBuffer, AMoveLeavesTheSourceEmptyAndTheTargetsOldBlockIsGivenBack) {
    CellBuffer<int32_t> source;
    ASSERT_TRUE(source.Resize(4, 70000));
    const int32_t* const block = source.Data();
    CellBuffer<int32_t> target;
    ASSERT_TRUE(target.Resize(2, 1));
    {
        // Recording starts once both buffers hold their blocks, so the single release counted is
        // that of the target's old two-cell block.
        const RecordedStorage storage;
        target = std::move(source);
        EXPECT_EQ(RecordedStorage::s_released, 1);
        EXPECT_TRUE(RecordedStorage::s_asked.empty());
    }
    EXPECT_EQ(target.Data(), block);
    EXPECT_EQ(target.Size(), 4u);
    EXPECT_EQ(target[3], 70000);
    EXPECT_EQ(source.Data(), nullptr);
    EXPECT_EQ(source.Size(), 0u);
    EXPECT_EQ(source.Capacity(), 0u);

    const CellBuffer<int32_t> built(std::move(target));
    EXPECT_EQ(built.Data(), block);
    EXPECT_EQ(target.Data(), nullptr);
    EXPECT_EQ(target.Size(), 0u);
}
