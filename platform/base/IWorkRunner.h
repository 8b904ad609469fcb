#pragma once

#include <cstdint>
#include <functional>

class WorkProgress;

// Runs the long steps of opening, saving and enlarging a map, so that the window side may move
// them off its own thread for large maps. While one runs, only the work touches the document.
class IWorkRunner {
public:
    enum class Work { Open, Save, Expand };

    virtual ~IWorkRunner() = default;

    // Runs work to its end, cells being its size; returns false when the user stopped it (only
    // an open may be stopped). An exception thrown by work comes out of Run.
    virtual bool Run(Work kind, uint64_t cells, const std::function<void(WorkProgress&)>& work) = 0;
    // Whether work is running now; commands that would touch the map wait until it is not.
    virtual bool IsRunning() const = 0;
};
