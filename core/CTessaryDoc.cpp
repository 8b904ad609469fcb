#include "CTessaryDoc.h"

#include <algorithm>
#include <new>

#include "CArchive.h"
#include "MapTextWriter.h"

GridResult CTessaryDoc::ResizeGrid(GridKeep keep, uint32_t columns, uint32_t rows,
                                   RowAnchor anchor) {
    const GridResult check = CheckNewSize(keep, columns, rows);
    if (check != GridResult::Ok) return check;

    // The new storage is complete before the old one is given up, so a refusal changes nothing.
    std::vector<int32_t> cells;
    try {
        cells.assign(std::size_t{columns} * rows, kEmptyCell);
    } catch (const std::bad_alloc&) {
        return GridResult::NoMemory;
    }
    if (keep == GridKeep::Enlarge) CopyCellsInto(cells, columns, rows, anchor);

    m_grid.swap(cells);
    m_columns = columns;
    m_rows = rows;
    m_lastUsedColumn = 0;
    m_lastUsedRow = 0;
    return GridResult::Ok;
}

GridResult CTessaryDoc::CheckNewSize(GridKeep keep, uint32_t columns, uint32_t rows) const {
    if (columns == 0 || rows == 0 || columns > INT32_MAX || rows > INT32_MAX) {
        return GridResult::BadCount;
    }
    if (uint64_t{columns} * rows > kMaxGridCells) return GridResult::TooLarge;
    if (keep == GridKeep::Enlarge && (!HasGrid() || columns < m_columns || rows < m_rows)) {
        return GridResult::WouldShrink;
    }
    return GridResult::Ok;
}

void CTessaryDoc::CopyCellsInto(std::vector<int32_t>& target, uint32_t columns, uint32_t rows,
                                RowAnchor anchor) const {
    const uint32_t rowOffset = anchor == RowAnchor::Top ? 0 : rows - m_rows;
    for (uint32_t y = 0; y < m_rows; ++y) {
        const auto from = m_grid.begin() + std::size_t{y} * m_columns;
        std::copy(from, from + m_columns, target.begin() + std::size_t{y + rowOffset} * columns);
    }
}

bool CTessaryDoc::IsModified() { return CDocument::IsModified(); }

void CTessaryDoc::SetModifiedFlag(bool modified) {
    CDocument::SetModifiedFlag(modified);
    if (m_modifiedListener) m_modifiedListener(modified);
}

void CTessaryDoc::RestoreUsedBlock(uint32_t lastUsedColumn, uint32_t lastUsedRow) {
    if (!HasGrid()) return;
    m_lastUsedColumn = std::min(lastUsedColumn, m_columns - 1);
    m_lastUsedRow = std::min(lastUsedRow, m_rows - 1);
}

bool CTessaryDoc::OnNewDocument() {
    // Deliberately not the base step: the new-map command keeps the grid and the flag until it
    // has a tileset and a size, and replaces them itself.
    m_strPathName.clear();
    return true;
}

MapGridView<const int32_t> CTessaryDoc::View() const {
    if (!HasGrid()) return {};
    return {m_grid.data(), m_columns, m_rows, m_lastUsedColumn, m_lastUsedRow};
}

MapGridView<int32_t> CTessaryDoc::CellsToFill() {
    if (!HasGrid()) return {};
    return {m_grid.data(), m_columns, m_rows, m_lastUsedColumn, m_lastUsedRow};
}

void CTessaryDoc::Serialize(CArchive& ar) {
    if (ar.IsLoading()) return;
    RaiseUsedBlockToCells();
    MapTextWriter writer(ar);
    writer.WriteUsedBlock(View());
}

// The used block never shrinks between resizes, so a save after erasing writes the same block.
void CTessaryDoc::RaiseUsedBlockToCells() {
    if (!HasGrid()) return;
    for (uint32_t y = 0; y < m_rows; ++y) {
        const int32_t* row = m_grid.data() + std::size_t{y} * m_columns;
        uint32_t lastTile = 0;
        bool rowHoldsTile = false;
        for (uint32_t x = 0; x < m_columns; ++x) {
            if (HoldsTile(row[x])) {
                lastTile = x;
                rowHoldsTile = true;
            }
        }
        if (!rowHoldsTile) continue;
        m_lastUsedColumn = std::max(m_lastUsedColumn, lastTile);
        m_lastUsedRow = std::max(m_lastUsedRow, y);
    }
}
