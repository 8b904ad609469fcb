#pragma once

#include <cstddef>

// Where every cell buffer gets its storage and gives it back: std::realloc and std::free, so
// that a growing grid keeps its block where it can and glibc moves a large one by remapping its
// pages, so that neither the cells are copied nor the old and the new block held at once. Tests
// and benchmarks put their own functions in, to fail or count the allocations.
class CellStorage {
public:
    struct Functions {
        // block may be null; bytes is never 0. Null when the storage could not be obtained;
        // block stays as it was then.
        void* (*reallocate)(void* block, std::size_t bytes);
        void (*release)(void* block);
    };

    static void* Reallocate(void* block, std::size_t bytes);
    static void Release(void* block);
    // Puts these in place of the functions used now and returns those, for putting them back.
    // Only while no buffer is being allocated or released.
    static Functions Replace(Functions functions);
};
