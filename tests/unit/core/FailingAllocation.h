#pragma once

#include <cstddef>

// While one is alive, every allocation of at least the given size throws std::bad_alloc, as if
// memory were exhausted; smaller ones still succeed.
class FailingAllocation {
public:
    explicit FailingAllocation(std::size_t smallestFailing);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

private:
    std::size_t m_previous;
};
