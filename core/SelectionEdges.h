#pragma once

#include <cstdint>
#include <vector>

#include "TileGeometry.h"

class CellSelection;

// The outline of a selection inside a block of cells: the runs of cell sides that lie between
// a selected cell and an unselected one or the map's border. Each run names the side of its
// selected cells, so that a line drawn along it can stay on the selection's own pixels. Only
// the cells inside the block are looked at, so the cost follows the block, not the selection.
class SelectionEdges {
public:
    enum class Side { Top, Bottom, Left, Right };
    // Top and Bottom runs lie along a row (line) from column first up to end; Left and Right
    // runs along a column (line) from row first up to end.
    struct Run {
        Side side;
        uint32_t line;
        uint32_t first;
        uint32_t end;

        friend bool operator==(const Run& a, const Run& b) {
            return a.side == b.side && a.line == b.line && a.first == b.first && a.end == b.end;
        }
    };

    SelectionEdges(const CellSelection& selection, const CellRange& cells);
    const std::vector<Run>& Runs() const { return m_runs; }

private:
    void FindRowRuns(const CellSelection& selection, const CellRange& cells);
    void FindColumnRuns(const CellSelection& selection, const CellRange& cells);

    std::vector<Run> m_runs;
};
