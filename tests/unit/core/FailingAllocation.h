#pragma once

#include <cstddef>

#include "CellStorage.h"

// While one is alive, every allocation of at least the given size throws std::bad_alloc, as if
// memory were exhausted, and every cell buffer's of at least that size is refused; smaller ones
// still succeed.
class FailingAllocation {
public:
    explicit FailingAllocation(std::size_t smallestFailing);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

private:
    std::size_t m_previous;
    CellStorage::Functions m_previousStorage;
};
