#include "FailingAllocation.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// Replaces the global allocation functions of the test program. The array and nothrow forms of
// the standard library forward to these two.
namespace {
std::atomic<std::size_t> g_smallestFailing{SIZE_MAX};

void* FailingReallocate(void* block, std::size_t bytes) {
    if (bytes >= g_smallestFailing.load(std::memory_order_relaxed)) return nullptr;
    return std::realloc(block, bytes);
}

void Release(void* block) { std::free(block); }
}  // namespace

void* operator new(std::size_t size) {
    if (size >= g_smallestFailing.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

FailingAllocation::FailingAllocation(std::size_t smallestFailing)
    : m_previous(g_smallestFailing.exchange(smallestFailing)),
      m_previousStorage(CellStorage::Replace({FailingReallocate, Release})) {}

FailingAllocation::~FailingAllocation() {
    CellStorage::Replace(m_previousStorage);
    g_smallestFailing.store(m_previous);
}
