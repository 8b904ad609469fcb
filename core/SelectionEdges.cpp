#include "SelectionEdges.h"

#include <algorithm>

#include "CellSelection.h"

namespace {

// Collects the runs of one line of cells: isEdge(i) tells whether the cell at i has the side.
template <class IsEdge>
void AddRunsAlong(std::vector<SelectionEdges::Run>& runs, SelectionEdges::Side side, uint32_t line,
                  uint32_t first, uint32_t end, IsEdge isEdge) {
    uint32_t i = first;
    while (i < end) {
        if (!isEdge(i)) {
            ++i;
            continue;
        }
        const uint32_t start = i;
        while (i < end && isEdge(i)) ++i;
        runs.push_back({side, line, start, i});
    }
}

}  // namespace

// Nothing lies outside the selection's bounds, so only their part of the block is scanned.
SelectionEdges::SelectionEdges(const CellSelection& selection, const CellRange& cells) {
    if (selection.IsEmpty()) return;
    const CellRange& bounds = selection.Bounds();
    const CellRange inside{std::max(cells.firstColumn, bounds.firstColumn),
                           std::min(cells.endColumn, bounds.endColumn),
                           std::max(cells.firstRow, bounds.firstRow),
                           std::min(cells.endRow, bounds.endRow)};
    if (inside.IsEmpty()) return;
    FindRowRuns(selection, inside);
    FindColumnRuns(selection, inside);
}

// A cell outside the map counts as unselected: Contains is false there, also for the row
// "above" row 0, which wraps to a row beyond the map.
void SelectionEdges::FindRowRuns(const CellSelection& selection, const CellRange& cells) {
    for (uint32_t row = cells.firstRow; row < cells.endRow; ++row) {
        AddRunsAlong(m_runs, Side::Top, row, cells.firstColumn, cells.endColumn, [&](uint32_t c) {
            return selection.Contains(c, row) && (row == 0 || !selection.Contains(c, row - 1));
        });
        AddRunsAlong(m_runs, Side::Bottom, row, cells.firstColumn, cells.endColumn,
                     [&](uint32_t c) {
                         return selection.Contains(c, row) && !selection.Contains(c, row + 1);
                     });
    }
}

void SelectionEdges::FindColumnRuns(const CellSelection& selection, const CellRange& cells) {
    for (uint32_t column = cells.firstColumn; column < cells.endColumn; ++column) {
        AddRunsAlong(m_runs, Side::Left, column, cells.firstRow, cells.endRow, [&](uint32_t r) {
            return selection.Contains(column, r) &&
                   (column == 0 || !selection.Contains(column - 1, r));
        });
        AddRunsAlong(m_runs, Side::Right, column, cells.firstRow, cells.endRow, [&](uint32_t r) {
            return selection.Contains(column, r) && !selection.Contains(column + 1, r);
        });
    }
}
