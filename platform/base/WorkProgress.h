#pragma once

#include <cstdint>

// How a long piece of work (reading, writing or enlarging a map) tells how far it is, from
// whatever thread it runs on. Checked every few rows, so it must be cheap.
class WorkProgress {
public:
    virtual ~WorkProgress() = default;
    // done of total units so far. False asks the work to stop; only work that can stop without
    // harm (reading into a grid of its own) listens.
    virtual bool Report(uint64_t done, uint64_t total) = 0;
};
