#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CellGrid.h"
#include "LayerStep.h"

// What a step of the history did, for undoing it and for naming it in prompts.
enum class StepKind {
    Paint,
    Erase,
    RectangleFill,
    FloodFill,
    Expand,
    AddLayer,
    DuplicateLayer,
    RemoveLayer,
    RenameLayer,
    MoveLayer,
    LayerVisibility,
    LayerLock,
    LayerOpacity,
};

// One cell a step changed, with its value before and after.
struct CellChange {
    uint32_t column;
    uint32_t row;
    int32_t before;
    int32_t after;
};

// What an expansion changed: the sizes on both sides of it and how the old rows were anchored,
// and the saved block of the side not on screen. The cells need no copy: the smaller grid's
// are all still in the larger one.
struct GridExpansion {
    uint32_t smallerColumns = 0;
    uint32_t smallerRows = 0;
    uint32_t largerColumns = 0;
    uint32_t largerRows = 0;
    RowAnchor anchor = RowAnchor::Top;
    uint32_t otherLastUsedColumn = 0;
    uint32_t otherLastUsedRow = 0;
};

// One undoable step: the cells it changed, in the order they were set, an expansion, or a
// change of the layers.
struct EditStep {
    StepKind kind = StepKind::Paint;
    std::vector<CellChange> cells;
    GridExpansion expansion;
    LayerStep layerStep;

    // What the history holds for the step: an expansion keeps no cells, so only its sizes.
    std::size_t Bytes() const {
        return sizeof(EditStep) + cells.capacity() * sizeof(CellChange) + layerStep.bytes;
    }
};
