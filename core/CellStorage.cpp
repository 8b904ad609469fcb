#include "CellStorage.h"

#include <atomic>
#include <cstdlib>

namespace {

void* StandardReallocate(void* block, std::size_t bytes) { return std::realloc(block, bytes); }
void StandardRelease(void* block) { std::free(block); }

// Atomic, as grids are grown on worker threads too; constant-initialised, so that a replacement
// made while static objects are built cannot be overwritten.
std::atomic<void* (*)(void*, std::size_t)> g_reallocate{StandardReallocate};
std::atomic<void (*)(void*)> g_release{StandardRelease};

}  // namespace

void* CellStorage::Reallocate(void* block, std::size_t bytes) {
    return g_reallocate.load(std::memory_order_relaxed)(block, bytes);
}

void CellStorage::Release(void* block) { g_release.load(std::memory_order_relaxed)(block); }

CellStorage::Functions CellStorage::Replace(Functions functions) {
    return {g_reallocate.exchange(functions.reallocate), g_release.exchange(functions.release)};
}
