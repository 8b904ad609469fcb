#include "CTessaryDoc.h"

#include <algorithm>
#include <new>
#include <utility>

#include "CArchive.h"
#include "MapTextWriter.h"
#include "WorkProgress.h"

CTessaryDoc::CTessaryDoc() {
    m_map.AddLayer({});
    m_selectionFit = m_map.Subscribe([this](const MapChange& change) {
        if (change.kind == MapChange::Kind::Size || change.kind == MapChange::Kind::Everything)
            m_selection.Start(m_map.Columns(), m_map.Rows());
    });
}

GridResult CTessaryDoc::ResizeGrid(GridKeep keep, uint32_t columns, uint32_t rows, RowAnchor anchor,
                                   WorkProgress* progress) {
    const GridResult check = CheckNewSize(keep, columns, rows);
    if (check != GridResult::Ok) return check;
    if (keep == GridKeep::Enlarge) return Enlarge(columns, rows, anchor, progress);

    if (m_map.LayerCount() != 1 || m_map.TilesetCount() > 1) return StartUsualMap(columns, rows);
    // The new storage is complete before the old one is given up, so a refusal changes nothing.
    if (!m_map.Reset(columns, rows)) return GridResult::NoMemory;
    KeepOnlyFirstLayer();
    m_lastUsedColumn = 0;
    m_lastUsedRow = 0;
    DropHistory();
    return GridResult::Ok;
}

// In place: the grid grows once and its rows move to their new places, so that the old and the
// new grid are never held side by side, and the step keeps no cells.
GridResult CTessaryDoc::Enlarge(uint32_t columns, uint32_t rows, RowAnchor anchor,
                                WorkProgress* progress) {
    const GridExpansion expansion{m_map.Columns(), m_map.Rows(),     columns,      rows,
                                  anchor,          m_lastUsedColumn, m_lastUsedRow};
    if (progress != nullptr) progress->Report(0, 1);
    if (!m_map.Enlarge(columns, rows, anchor)) return GridResult::NoMemory;
    if (progress != nullptr) progress->Report(1, 1);
    m_lastUsedColumn = 0;
    m_lastUsedRow = 0;
    RecordExpansion(expansion);
    return GridResult::Ok;
}

// A map of more layers or tilesets, restored from a kept one, becomes the program's usual map
// again: a fresh map starts as an opened one does.
GridResult CTessaryDoc::StartUsualMap(uint32_t columns, uint32_t rows) {
    CellGrid cells;
    if (!cells.Reset(columns, rows)) return GridResult::NoMemory;
    return TakeGrid(cells);
}

GridResult CTessaryDoc::TakeGrid(CellGrid& cells) {
    const GridResult check = CheckNewSize(GridKeep::Fresh, cells.Columns(), cells.Rows());
    if (check != GridResult::Ok) return check;
    // Through a map of the new size holding the cells, so that the listeners hear of it.
    MapModel taken;
    taken.SetCellSize(m_map.TileWidth(), m_map.TileHeight());
    if (m_map.TilesetCount() != 0) taken.AddTileset(m_map.TilesetAt(0));
    taken.Reset(cells.Columns(), cells.Rows());
    taken.InsertLayer(0, MapLayer(m_map.Layer(kMapLayer).Name(), std::move(cells)));
    TakeMap(taken);
    cells = std::move(taken.CellsToFill(kMapLayer));
    return GridResult::Ok;
}

GridResult CTessaryDoc::TakeMap(MapModel& map) {
    if (map.LayerCount() == 0) return GridResult::BadCount;
    const GridResult check = CheckNewSize(GridKeep::Fresh, map.Columns(), map.Rows());
    if (check != GridResult::Ok) return check;
    m_map.SwapContent(map);
    m_activeLayer = kMapLayer;
    m_lastUsedColumn = 0;
    m_lastUsedRow = 0;
    DropHistory();
    return GridResult::Ok;
}

bool CTessaryDoc::SetCell(uint32_t column, uint32_t row, int32_t value, TileFlips flips) {
    if (ActiveLayerLocked()) return false;
    const CellGrid& cells = m_map.Layer(m_activeLayer).Cells();
    const int32_t before = cells.Get(column, row);
    const TileFlips beforeFlips = cells.Flips(column, row);
    if (!WriteCell(column, row, value, flips)) return false;
    const TileFlips afterFlips = cells.Flips(column, row);
    if (before != value || beforeFlips != afterFlips) {
        RecordChange({column, row, before, value, beforeFlips, afterFlips});
    }
    SetFlagFollowingHistory(true);
    return true;
}

// A fill sets millions of cells before the window paints again: one report of their block
// costs them nothing, where a report each would cost more than the fill.
bool CTessaryDoc::WriteCell(uint32_t column, uint32_t row, int32_t value, TileFlips flips) {
    if (!m_joinsCellReports) return m_map.SetCell(m_activeLayer, column, row, value, flips);
    if (!m_map.CellsToFill(m_activeLayer).SetFlipped(column, row, value, flips)) return false;
    m_joinedCells = JoinedCells(m_joinedCells, {column, column + 1, row, row + 1});
    return true;
}

void CTessaryDoc::ReportJoinedCells() {
    m_joinsCellReports = false;
    const CellRange cells = std::exchange(m_joinedCells, CellRange{});
    if (!cells.IsEmpty()) m_map.ReportCells(m_activeLayer, cells);
}

namespace {

StepKind StepKindOf(EditKind kind) {
    switch (kind) {
        case EditKind::Paint:
        case EditKind::Stamp:
            return StepKind::Paint;
        case EditKind::Erase:
            return StepKind::Erase;
        case EditKind::RectangleFill:
            return StepKind::RectangleFill;
        case EditKind::FloodFill:
            return StepKind::FloodFill;
        case EditKind::Paste:
            return StepKind::Paste;
        case EditKind::Cut:
            return StepKind::Cut;
        case EditKind::Clear:
            return StepKind::Clear;
    }
    return StepKind::Paint;
}

EditStep StepOfKind(StepKind kind, std::size_t layer) {
    EditStep step;
    step.kind = kind;
    step.layer = static_cast<uint32_t>(layer);
    return step;
}

CellRange CellOf(const CellChange& change) {
    const uint32_t column = change.column;
    const uint32_t row = change.row;
    return {column, column + 1, row, row + 1};
}

}  // namespace

void CTessaryDoc::BeginEdit(EditKind kind) {
    if (m_editDepth++ > 0) return;
    m_openStep = StepOfKind(StepKindOf(kind), m_activeLayer);
    m_joinsCellReports = kind != EditKind::Paint && kind != EditKind::Erase;
}

void CTessaryDoc::EndEdit() {
    if (m_editDepth == 0 || --m_editDepth > 0) return;
    ReportJoinedCells();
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
        EditStep step = StepOfKind(change.after == kEmptyCell ? StepKind::Erase : StepKind::Paint,
                                   m_activeLayer);
        step.cells.push_back(change);
        KeepStep(std::move(step));
    } catch (const std::bad_alloc&) {
        // The edit itself goes on; only the history that could not hold it is given up.
        DropHistory();
    }
}

// The enlarged grid is in place; the step keeps what it takes to shrink it back.
void CTessaryDoc::RecordExpansion(const GridExpansion& expansion) {
    // An edit still open goes into the history first, so that its cells are undone at the
    // size they were set at.
    if (m_openStep && !m_openStep->cells.empty()) {
        KeepStep(std::exchange(*m_openStep, StepOfKind(m_openStep->kind, m_openStep->layer)));
    }
    EditStep step = StepOfKind(StepKind::Expand, m_activeLayer);
    step.expansion = expansion;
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
    m_shownOpacity.reset();
    if (m_openStep) m_openStep = StepOfKind(m_openStep->kind, m_openStep->layer);
}

// Refused, with nothing changed, when the grid needs memory for the step and gets none.
bool CTessaryDoc::Undo() {
    if (!CanUndo()) return false;
    if (!ApplyStep(*m_history.StepBack(), true)) {
        m_history.StepForward();
        return false;
    }
    FollowHistoryWithFlag();
    return true;
}

bool CTessaryDoc::Redo() {
    if (!CanRedo()) return false;
    if (!ApplyStep(*m_history.StepForward(), false)) {
        m_history.StepBack();
        return false;
    }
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
bool CTessaryDoc::ApplyStep(EditStep& step, bool undo) {
    if (step.kind == StepKind::Expand) return ApplyExpansion(step.expansion, undo);
    if (step.kind == StepKind::AddTileset) return ApplyTilesetStep(step.tilesetStep, undo);
    if (step.kind > StepKind::Expand) return ApplyLayerStep(step, undo);
    if (!WidenFor(step)) return false;
    ApplyCells(step, undo);
    return true;
}

// The cells go in directly, into the step's layer, and the listeners hear once of the block
// they lie in. A grid keeps its flips' storage from its first flipped cell until a fresh grid
// starts a new history, so giving a cell back its flips needs none.
void CTessaryDoc::ApplyCells(const EditStep& step, bool undo) {
    if (step.cells.empty()) return;
    CellGrid& cells = m_map.CellsToFill(step.layer);
    if (undo) {
        for (auto it = step.cells.rbegin(); it != step.cells.rend(); ++it) {
            cells.SetFlipped(it->column, it->row, it->before, it->beforeFlips);
        }
    } else {
        for (const CellChange& change : step.cells) {
            cells.SetFlipped(change.column, change.row, change.after, change.afterFlips);
        }
    }
    CellRange block;
    for (const CellChange& change : step.cells) block = JoinedCells(block, CellOf(change));
    m_map.ReportCells(step.layer, block);
}

// Before any cell changes, so that a step is applied whole or not at all.
bool CTessaryDoc::WidenFor(const EditStep& step) {
    if (m_map.Layer(step.layer).Cells().IsWide()) return true;
    const bool needsWide =
        std::any_of(step.cells.begin(), step.cells.end(), [](const CellChange& change) {
            return !CellGrid::FitsNarrow(change.before) || !CellGrid::FitsNarrow(change.after);
        });
    return !needsWide || m_map.CellsToFill(step.layer).Widen();
}

// Shrinking needs no memory; growing again usually finds the room the shrink left.
bool CTessaryDoc::ApplyExpansion(GridExpansion& expansion, bool undo) {
    if (undo) {
        m_map.Shrink(expansion.smallerColumns, expansion.smallerRows, expansion.anchor);
    } else if (!m_map.Enlarge(expansion.largerColumns, expansion.largerRows, expansion.anchor)) {
        return false;
    }
    TradeUsedBlock(expansion);
    return true;
}

void CTessaryDoc::TradeUsedBlock(GridExpansion& expansion) {
    std::swap(m_lastUsedColumn, expansion.otherLastUsedColumn);
    std::swap(m_lastUsedRow, expansion.otherLastUsedRow);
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
    if (keep == GridKeep::Enlarge &&
        (!HasGrid() || columns < m_map.Columns() || rows < m_map.Rows())) {
        return GridResult::WouldShrink;
    }
    return GridResult::Ok;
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
    m_lastUsedColumn = std::min(lastUsedColumn, m_map.Columns() - 1);
    m_lastUsedRow = std::min(lastUsedRow, m_map.Rows() - 1);
}

void CTessaryDoc::CellsFilled() {
    if (HasGrid()) m_map.ReportCells(kMapLayer, {0, m_map.Columns(), 0, m_map.Rows()});
}

void CTessaryDoc::SetTileSize(uint32_t tileWidth, uint32_t tileHeight) {
    m_map.SetCellSize(tileWidth, tileHeight);
}

void CTessaryDoc::UseTileset(const std::string& imagePath, PixelSize imageSize) {
    Tileset tileset(imagePath, imageSize, TileCut{m_map.TileWidth(), m_map.TileHeight()}, 1);
    if (m_map.TilesetCount() == 0) {
        m_map.AddTileset(std::move(tileset));
    } else {
        m_map.ReplaceTileset(0, std::move(tileset));
    }
}

bool CTessaryDoc::AddTileset(Tileset tileset) {
    if (m_editDepth > 0 || !m_map.AddTileset(std::move(tileset))) return false;
    EditStep step;
    step.kind = StepKind::AddTileset;
    const Tileset& added = m_map.TilesetAt(m_map.TilesetCount() - 1);
    step.tilesetStep.bytes = sizeof(Tileset) + added.ImagePath().size();
    KeepStep(std::move(step));
    SetFlagFollowingHistory(true);
    return true;
}

// The tileset keeps the first gid it was given, so that it comes back after the others as it
// was: the history is linear, so it is still the last one.
bool CTessaryDoc::ApplyTilesetStep(TilesetStep& step, bool undo) {
    if (undo) {
        step.kept.emplace(m_map.TakeTileset(m_map.TilesetCount() - 1));
        return true;
    }
    if (!step.kept || !m_map.AddTileset(*step.kept)) return false;
    step.kept.reset();
    return true;
}

bool CTessaryDoc::OnNewDocument() {
    // Deliberately not the base step: the new-map command keeps the grid and the flag until it
    // has a tileset and a size, and replaces them itself.
    m_strPathName.clear();
    ForgetDiskFile();
    return true;
}

bool CTessaryDoc::OnSaveDocument(const std::string& pathName) {
    m_saveTarget = pathName;
    const bool saved = (!m_saveCheck || m_saveCheck()) && CDocument::OnSaveDocument(pathName);
    m_saveTarget.clear();
    if (!saved) return false;
    if (m_savedListener) m_savedListener(pathName);
    return true;
}

void CTessaryDoc::Serialize(CArchive& ar) {
    if (ar.IsLoading()) return;
    if (m_mapWriter && m_mapWriter(m_saveTarget, m_map, ar)) return;
    RaiseUsedBlockToCells();
    MapTextWriter writer(ar, SaveProgress());
    writer.WriteUsedBlock(Grid(), m_lastUsedColumn, m_lastUsedRow);
}

// The used block never shrinks between resizes, so a save after erasing writes the same block.
void CTessaryDoc::RaiseUsedBlockToCells() {
    if (!HasGrid()) return;
    const CellGrid& grid = Grid();
    for (uint32_t y = 0; y < grid.Rows(); ++y) {
        const uint32_t end = grid.VisitRow(y, [&grid](const auto* row) {
            // From the right, so that a painted row is done at its last tile.
            uint32_t kept = grid.Columns();
            while (kept != 0 && !HoldsTile(row[kept - 1])) --kept;
            return kept;
        });
        if (end == 0) continue;
        m_lastUsedColumn = std::max(m_lastUsedColumn, end - 1);
        m_lastUsedRow = std::max(m_lastUsedRow, y);
    }
}
