#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "CellGrid.h"
#include "LayerStep.h"
#include "MapGridView.h"
#include "TileFlips.h"
#include "TilesetStep.h"

// What a step of the history did, for undoing it and for naming it in prompts.
enum class StepKind {
    Paint,
    Erase,
    RectangleFill,
    FloodFill,
    Paste,
    Cut,
    Clear,
    // The kinds from here on change more than the cells of one layer.
    Expand,
    AddLayer,
    DuplicateLayer,
    RemoveLayer,
    RenameLayer,
    MoveLayer,
    LayerVisibility,
    LayerLock,
    LayerOpacity,
    AddTileset,
};

// One cell a step changed, with its value and flips before and after. The flips ride in the
// bits that the column and the row leave free, as neither reaches kMaxMapCells, so that the
// usual change, of no flips, takes no more room for them.
struct CellChange {
    constexpr CellChange(uint32_t column, uint32_t row, int32_t before, int32_t after,
                         TileFlips beforeFlips = kNoFlips, TileFlips afterFlips = kNoFlips)
        : column(column),
          beforeFlips(beforeFlips),
          row(row),
          afterFlips(afterFlips),
          before(before),
          after(after) {}

    uint32_t column : 28;
    uint32_t beforeFlips : 4;
    uint32_t row : 28;
    uint32_t afterFlips : 4;
    int32_t before;
    int32_t after;
};
static_assert(kMaxMapCells <= uint32_t{1} << 28, "a column and a row must fit in 28 bits");
static_assert(sizeof(CellChange) == 16, "the flips must take no room of their own");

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

// One undoable step: the cells it changed in one layer, in the order they were set, an
// expansion, which changes every layer, a change of the layers, or a tileset added.
struct EditStep {
    StepKind kind = StepKind::Paint;
    // The layer of the cells; 32 bits, in the room the kind leaves before the cells.
    uint32_t layer = 0;
    std::vector<CellChange> cells;
    GridExpansion expansion;
    LayerStep layerStep;
    TilesetStep tilesetStep;

    // What the history holds for the step: an expansion keeps no cells, so only its sizes.
    std::size_t Bytes() const {
        return sizeof(EditStep) + cells.capacity() * sizeof(CellChange) + layerStep.bytes +
               tilesetStep.bytes;
    }
};
