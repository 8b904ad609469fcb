#include "CTessaryDoc.h"

#include <algorithm>
#include <new>
#include <utility>

#include "CArchive.h"
#include "MapTextWriter.h"
#include "WorkProgress.h"

GridResult CTessaryDoc::ResizeGrid(GridKeep keep, uint32_t columns, uint32_t rows, RowAnchor anchor,
                                   WorkProgress* progress) {
    const GridResult check = CheckNewSize(keep, columns, rows);
    if (check != GridResult::Ok) return check;

    // The new storage is complete before the old one is given up, so a refusal changes nothing.
    std::vector<int32_t> cells;
    try {
        cells.assign(std::size_t{columns} * rows, kEmptyCell);
    } catch (const std::bad_alloc&) {
        return GridResult::NoMemory;
    }
    if (keep == GridKeep::Enlarge) CopyCellsInto(cells, columns, rows, anchor, progress);

    const GridState before{{}, m_columns, m_rows, m_lastUsedColumn, m_lastUsedRow};
    m_grid.swap(cells);
    m_columns = columns;
    m_rows = rows;
    m_lastUsedColumn = 0;
    m_lastUsedRow = 0;
    if (keep == GridKeep::Fresh) {
        DropHistory();
    } else {
        RecordExpansion(GridState{std::move(cells), before.columns, before.rows,
                                  before.lastUsedColumn, before.lastUsedRow});
    }
    return GridResult::Ok;
}

GridResult CTessaryDoc::TakeGrid(std::vector<int32_t>& cells, uint32_t columns, uint32_t rows) {
    const GridResult check = CheckNewSize(GridKeep::Fresh, columns, rows);
    if (check != GridResult::Ok) return check;
    if (cells.size() != std::size_t{columns} * rows) return GridResult::BadCount;
    m_grid.swap(cells);
    m_columns = columns;
    m_rows = rows;
    m_lastUsedColumn = 0;
    m_lastUsedRow = 0;
    DropHistory();
    return GridResult::Ok;
}

void CTessaryDoc::SetCell(uint32_t column, uint32_t row, int32_t value) {
    int32_t& cell = m_grid[column + std::size_t{row} * m_columns];
    if (cell != value) RecordChange({column, row, cell, value});
    cell = value;
    SetFlagFollowingHistory(true);
}

namespace {

StepKind StepKindOf(EditKind kind) {
    switch (kind) {
        case EditKind::Paint:
            return StepKind::Paint;
        case EditKind::Erase:
            return StepKind::Erase;
        case EditKind::RectangleFill:
            return StepKind::RectangleFill;
        case EditKind::FloodFill:
            return StepKind::FloodFill;
    }
    return StepKind::Paint;
}

EditStep StepOfKind(StepKind kind) {
    EditStep step;
    step.kind = kind;
    return step;
}

}  // namespace

void CTessaryDoc::BeginEdit(EditKind kind) {
    if (m_editDepth++ == 0) m_openStep = StepOfKind(StepKindOf(kind));
}

void CTessaryDoc::EndEdit() {
    if (m_editDepth == 0 || --m_editDepth > 0) return;
    std::optional<EditStep> step = std::exchange(m_openStep, std::nullopt);
    const bool savedInside = std::exchange(m_savedInsideOpenStep, false);
    if (!step || step->cells.empty()) return;
    KeepStep(std::move(*step));
    if (savedInside) m_history.ForgetSaved();
}

// A change inside an open edit joins its step; any other is a step of its own.
void CTessaryDoc::RecordChange(const CellChange& change) {
    try {
        if (m_editDepth > 0) {
            if (m_openStep) m_openStep->cells.push_back(change);
            return;
        }
        EditStep step = StepOfKind(change.after == kEmptyCell ? StepKind::Erase : StepKind::Paint);
        step.cells.push_back(change);
        KeepStep(std::move(step));
    } catch (const std::bad_alloc&) {
        // The edit itself goes on; only the history that could not hold it is given up.
        DropHistory();
    }
}

// The enlarged grid is in place; the step keeps the smaller one it replaced.
void CTessaryDoc::RecordExpansion(GridState before) {
    // An edit still open goes into the history first, so that its cells are undone at the
    // size they were set at.
    if (m_openStep && !m_openStep->cells.empty()) {
        KeepStep(std::exchange(*m_openStep, StepOfKind(m_openStep->kind)));
    }
    EditStep step = StepOfKind(StepKind::Expand);
    step.gridBytes = std::max(before.cells.size(), m_grid.size()) * sizeof(int32_t);
    step.grid = std::move(before);
    KeepStep(std::move(step));
}

void CTessaryDoc::KeepStep(EditStep step) {
    try {
        m_history.Record(std::move(step));
    } catch (const std::bad_alloc&) {
        DropHistory();
    }
}

// An edit still open goes on gathering, from an empty step.
void CTessaryDoc::DropHistory() {
    m_history.Clear();
    m_savedInsideOpenStep = false;
    if (m_openStep) m_openStep = StepOfKind(m_openStep->kind);
}

bool CTessaryDoc::Undo() {
    if (!CanUndo()) return false;
    ApplyStep(*m_history.StepBack(), true);
    FollowHistoryWithFlag();
    return true;
}

bool CTessaryDoc::Redo() {
    if (!CanRedo()) return false;
    ApplyStep(*m_history.StepForward(), false);
    FollowHistoryWithFlag();
    return true;
}

std::optional<StepKind> CTessaryDoc::UndoKind() const {
    if (!CanUndo()) return std::nullopt;
    return m_history.NextUndo()->kind;
}

std::optional<StepKind> CTessaryDoc::RedoKind() const {
    if (!CanRedo()) return std::nullopt;
    return m_history.NextRedo()->kind;
}

// The history is linear, so the grid has the size the step was taken at. Undoing goes through
// the cells backwards, for a cell that a stroke set more than once.
void CTessaryDoc::ApplyStep(EditStep& step, bool undo) {
    if (step.kind == StepKind::Expand) {
        TradeGrid(step.grid);
        return;
    }
    if (undo) {
        for (auto it = step.cells.rbegin(); it != step.cells.rend(); ++it) {
            m_grid[it->column + std::size_t{it->row} * m_columns] = it->before;
        }
    } else {
        for (const CellChange& change : step.cells) {
            m_grid[change.column + std::size_t{change.row} * m_columns] = change.after;
        }
    }
}

// Swapping, not copying: neither undo nor redo of an expansion needs memory.
void CTessaryDoc::TradeGrid(GridState& other) {
    m_grid.swap(other.cells);
    std::swap(m_columns, other.columns);
    std::swap(m_rows, other.rows);
    std::swap(m_lastUsedColumn, other.lastUsedColumn);
    std::swap(m_lastUsedRow, other.lastUsedRow);
}

void CTessaryDoc::FollowHistoryWithFlag() { SetFlagFollowingHistory(!m_history.AtSaved()); }

// Through the virtual setter like every writer of the flag, but leaving the saved mark alone.
void CTessaryDoc::SetFlagFollowingHistory(bool modified) {
    m_flagFollowsHistory = true;
    SetModifiedFlag(modified);
    m_flagFollowsHistory = false;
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
                                RowAnchor anchor, WorkProgress* progress) const {
    const uint32_t rowOffset = anchor == RowAnchor::Top ? 0 : rows - m_rows;
    for (uint32_t y = 0; y < m_rows; ++y) {
        if (progress != nullptr && y % kRowsPerReport == 0) progress->Report(y, m_rows);
        const auto from = m_grid.begin() + std::size_t{y} * m_columns;
        std::copy(from, from + m_columns, target.begin() + std::size_t{y + rowOffset} * columns);
    }
    if (progress != nullptr) progress->Report(m_rows, m_rows);
}

bool CTessaryDoc::IsModified() { return CDocument::IsModified(); }

void CTessaryDoc::SetModifiedFlag(bool modified) {
    if (m_flagFollowsHistory) {
        // Set by an edit, an undo or a redo: the history already knows.
    } else if (!modified) {
        if (m_openStep && !m_openStep->cells.empty()) m_savedInsideOpenStep = true;
        m_history.MarkSaved();
    } else if (m_history.AtSaved()) {
        m_history.ForgetSaved();
    }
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

bool CTessaryDoc::OnSaveDocument(const std::string& pathName) {
    if (!CDocument::OnSaveDocument(pathName)) return false;
    if (m_savedListener) m_savedListener(pathName);
    return true;
}

void CTessaryDoc::Serialize(CArchive& ar) {
    if (ar.IsLoading()) return;
    RaiseUsedBlockToCells();
    MapTextWriter writer(ar, SaveProgress());
    writer.WriteUsedBlock(View());
}

// The used block never shrinks between resizes, so a save after erasing writes the same block.
void CTessaryDoc::RaiseUsedBlockToCells() {
    if (!HasGrid()) return;
    for (uint32_t y = 0; y < m_rows; ++y) {
        // From the right, so that a painted row is done at its last tile.
        const int32_t* row = m_grid.data() + std::size_t{y} * m_columns;
        uint32_t end = m_columns;
        while (end != 0 && !HoldsTile(row[end - 1])) --end;
        if (end == 0) continue;
        m_lastUsedColumn = std::max(m_lastUsedColumn, end - 1);
        m_lastUsedRow = std::max(m_lastUsedRow, y);
    }
}
