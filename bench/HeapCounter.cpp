#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "CellStorage.h"

namespace {
std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_peak{0};

void Count(void* block) {
    const std::size_t held = g_held += malloc_usable_size(block);
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
    }
}

// The grids' cells, which come through CellStorage rather than operator new. A block that
// realloc copies into a new place is counted once here, though both are held for a moment: the
// resident figure of memory_bench shows that.
void* CountedReallocate(void* block, std::size_t bytes) {
    const std::size_t before = block ? malloc_usable_size(block) : 0;
    void* grown = std::realloc(block, bytes);
    if (!grown) return nullptr;
    g_held -= before;
    Count(grown);
    return grown;
}

void CountedRelease(void* block) {
    g_held -= malloc_usable_size(block);
    std::free(block);
}

[[maybe_unused]] const CellStorage::Functions g_standardStorage =
    CellStorage::Replace({CountedReallocate, CountedRelease});
}  // namespace

// The global allocation functions of the benchmark program; the standard library's array and
// nothrow forms forward to these.
void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    Count(block);
    return block;
}

void operator delete(void* block) noexcept {
    if (!block) return;
    g_held -= malloc_usable_size(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

void HeapCounter::ResetPeak() { g_peak = g_held.load(); }
std::size_t HeapCounter::Held() { return g_held; }
std::size_t HeapCounter::Peak() { return g_peak; }
