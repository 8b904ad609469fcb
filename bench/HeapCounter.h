#pragma once

#include <cstddef>

// Counts the bytes the program holds on the heap, so that a benchmark can tell how much a step
// needed beyond its result.
class HeapCounter {
public:
    // Starts a new peak from what is held now.
    static void ResetPeak();
    static std::size_t Held();
    static std::size_t Peak();
};
