#pragma once

#include <cstdint>
#include <optional>

#include "CellLine.h"
#include "MapGridView.h"
#include "TileGeometry.h"

class TileStamp;

// The mouse button that went down or came up; a move is of none.
enum class ToolButton { None, Left, Right };

// Modifier keys held during a mouse event; several may be combined.
enum ToolModifier : unsigned {
    kToolNoModifier = 0,
    kToolShift = 1u << 0,
    kToolCtrl = 1u << 1,
    kToolAlt = 1u << 2,
};

// One mouse event over the map as an editing tool takes it: the button and keys, where the
// pointer is, and what a write puts into a cell.
struct ToolInput {
    ToolButton button = ToolButton::None;
    unsigned modifiers = kToolNoModifier;  // ToolModifier bits
    // The cell under the pointer; none beside the grid.
    std::optional<TileCoord> cell;
    // The cell position under the pointer, not limited to the grid, so that a stroke can be
    // walked and a rectangle's corner follow the pointer beyond the map's edges.
    LineCell pointer;
    // The held tile, or empty in delete mode.
    int32_t value = kEmptyCell;
    // The stamp held in place of the one tile, when one is; its tiles are painted then, not
    // value. Not owned: it outlives the event.
    const TileStamp* stamp = nullptr;
    // Random mode: each cell painted takes one of the held stamp's tiles, chosen at random.
    bool random = false;
};
