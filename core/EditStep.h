#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a step of the history did, for undoing it and for naming it in prompts.
enum class StepKind { Paint, Erase, RectangleFill, FloodFill, Expand };

// One cell a step changed, with its value before and after.
struct CellChange {
    uint32_t column;
    uint32_t row;
    int32_t before;
    int32_t after;
};

// A whole grid with its size and saved block: what an expansion step trades with the document
// on undo and on redo.
struct GridState {
    std::vector<int32_t> cells;
    uint32_t columns = 0;
    uint32_t rows = 0;
    uint32_t lastUsedColumn = 0;
    uint32_t lastUsedRow = 0;
};

// One undoable step: the cells it changed, in the order they were set, or for an expansion the
// grid on the other side of it (the smaller one while the step is done, the larger one while
// it is undone).
struct EditStep {
    StepKind kind = StepKind::Paint;
    std::vector<CellChange> cells;
    GridState grid;
    // The larger of the two grids an expansion trades, so that the step weighs the same done
    // and undone.
    std::size_t gridBytes = 0;

    std::size_t Bytes() const {
        return sizeof(EditStep) + cells.capacity() * sizeof(CellChange) + gridBytes;
    }
};
