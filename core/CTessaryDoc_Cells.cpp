// The document's work on blocks of cells: copying the selected ones, erasing them and writing a
// stamp. A selection or a stamp may hold millions of cells, so these go through whole rows.
#include <algorithm>
#include <new>

#include "CTessaryDoc.h"

namespace {

// What a cell becomes: left as it is unless write.
struct NewCell {
    bool write;
    int32_t value;
    TileFlips flips;
};

// changed(column, before, beforeFlips, newCell) for each of count cells of the row, from column
// on, that source(i) changes.
template <class Source, class Changed>
void ForEachChange(const CellGrid& cells, uint32_t column, uint32_t row, uint32_t count,
                   const Source& source, const Changed& changed) {
    const TileFlips* flips = cells.FlipsRow(row);
    cells.VisitRow(row, [&](const auto* values) {
        for (uint32_t i = 0; i < count; ++i) {
            const NewCell cell = source(i);
            if (!cell.write) continue;
            const uint32_t at = column + i;
            const TileFlips beforeFlips = flips != nullptr ? flips[at] : kNoFlips;
            if (values[at] != cell.value || beforeFlips != cell.flips) {
                changed(at, values[at], beforeFlips, cell);
            }
        }
    });
}

// The cells of the stamp that land inside a map of columns x rows, in map cells.
CellRange PlacedCells(LineCell origin, const TileStamp& stamp, uint32_t columns, uint32_t rows) {
    const auto clip = [](int64_t at, uint32_t end) {
        return static_cast<uint32_t>(std::clamp<int64_t>(at, 0, end));
    };
    const CellRange placed{clip(origin.column, columns),
                           clip(origin.column + stamp.Columns(), columns), clip(origin.row, rows),
                           clip(origin.row + stamp.Rows(), rows)};
    return placed.IsEmpty() ? CellRange{} : placed;
}

// visit(value, flips) for each tile of the stamp that lands in the placed cells.
template <class Visitor>
void ForEachPlacedTile(LineCell origin, const TileStamp& stamp, const CellRange& placed,
                       const Visitor& visit) {
    const auto firstColumn = static_cast<uint32_t>(placed.firstColumn - origin.column);
    const uint32_t count = placed.endColumn - placed.firstColumn;
    for (uint32_t row = placed.firstRow; row < placed.endRow; ++row) {
        const auto stampRow = static_cast<uint32_t>(row - origin.row);
        const TileFlips* flips = stamp.Cells().FlipsRow(stampRow);
        stamp.Cells().VisitRow(stampRow, [&](const auto* values) {
            for (uint32_t c = firstColumn; c < firstColumn + count; ++c) {
                if (HoldsTile(values[c])) visit(values[c], flips != nullptr ? flips[c] : kNoFlips);
            }
        });
    }
}

}  // namespace

// visit(first, end, row) for each run of selected cells, cut at the grid's edges.
template <class Visitor>
void CTessaryDoc::ForEachSpanInGrid(const CellSelection& selection, const Visitor& visit) const {
    const CellRange& bounds = selection.Bounds();
    for (uint32_t row = bounds.firstRow; row < std::min(bounds.endRow, m_map.Rows()); ++row) {
        selection.ForEachSpan(row, [&](uint32_t first, uint32_t end) {
            end = std::min(end, m_map.Columns());
            if (first < end) visit(first, end, row);
        });
    }
}

TileStamp CTessaryDoc::CopyCells(const CellSelection& selection) const {
    if (selection.IsEmpty() || !HasGrid()) return {};
    const CellRange& bounds = selection.Bounds();
    const CellGrid& layer = Grid();
    CellGrid cells;
    if (!cells.Reset(bounds.endColumn - bounds.firstColumn, bounds.endRow - bounds.firstRow) ||
        (layer.IsWide() && !cells.Widen()) || (layer.HasFlips() && !cells.AddFlips())) {
        throw std::bad_alloc();
    }
    ForEachSpanInGrid(selection, [&](uint32_t first, uint32_t end, uint32_t row) {
        cells.CopySpan(layer, first, row, end - first, first - bounds.firstColumn,
                       row - bounds.firstRow);
    });
    return TileStamp(std::move(cells));
}

bool CTessaryDoc::EraseCells(const CellSelection& selection, EditKind kind) {
    if (m_editDepth > 0 || ActiveLayerLocked() || selection.IsEmpty() || !HasGrid()) return false;
    BeginEdit(kind);
    ChangeSpans([&](const auto& visit) {
        ForEachSpanInGrid(selection, [&](uint32_t first, uint32_t end, uint32_t row) {
            visit(first, row, end - first, [](uint32_t) {
                return NewCell{true, kEmptyCell, kNoFlips};
            });
        });
    });
    EndEdit();
    return true;
}

bool CTessaryDoc::PasteStamp(LineCell origin, const TileStamp& stamp) {
    if (m_editDepth > 0 || ActiveLayerLocked() || stamp.IsEmpty() || !HasGrid()) return false;
    BeginEdit(EditKind::Paste);
    const bool written = WriteStampAt(origin, stamp);
    EndEdit();
    return written;
}

bool CTessaryDoc::WriteStampAt(LineCell origin, const TileStamp& stamp) {
    if (ActiveLayerLocked()) return false;
    if (m_editDepth == 0) {
        // A step of its own, as a cell set outside an edit is.
        BeginEdit(EditKind::Paint);
        const bool written = WriteStampAt(origin, stamp);
        EndEdit();
        return written;
    }
    if (!HasGrid() || stamp.IsEmpty()) return true;
    const CellRange placed = PlacedCells(origin, stamp, m_map.Columns(), m_map.Rows());
    if (placed.IsEmpty()) return true;
    if (!PrepareLayerFor(origin, stamp, placed)) return false;
    const auto firstColumn = static_cast<uint32_t>(placed.firstColumn - origin.column);
    ChangeSpans([&](const auto& visit) {
        for (uint32_t row = placed.firstRow; row < placed.endRow; ++row) {
            const auto stampRow = static_cast<uint32_t>(row - origin.row);
            const TileFlips* flips = stamp.Cells().FlipsRow(stampRow);
            stamp.Cells().VisitRow(stampRow, [&](const auto* values) {
                visit(placed.firstColumn, row, placed.endColumn - placed.firstColumn,
                      [&](uint32_t i) {
                          const int32_t value = values[firstColumn + i];
                          const TileFlips flip =
                              flips != nullptr ? flips[firstColumn + i] & kAllFlips : kNoFlips;
                          return NewCell{HoldsTile(value), value, flip};
                      });
            });
        }
    });
    return true;
}

// The layer's width and flips, before any cell changes, so that a refusal changes nothing.
bool CTessaryDoc::PrepareLayerFor(LineCell origin, const TileStamp& stamp,
                                  const CellRange& placed) {
    CellGrid& cells = m_map.CellsToFill(m_activeLayer);
    bool needsWide = false;
    bool needsFlips = false;
    if ((stamp.Cells().IsWide() && !cells.IsWide()) ||
        (stamp.Cells().HasFlips() && !cells.HasFlips())) {
        ForEachPlacedTile(origin, stamp, placed, [&](int32_t value, TileFlips flips) {
            needsWide = needsWide || !CellGrid::FitsNarrow(value);
            needsFlips = needsFlips || flips != kNoFlips;
        });
    }
    return (!needsWide || cells.Widen()) && (!needsFlips || cells.AddFlips());
}

// spans(visit) calls visit(column, row, count, source) for each run of cells of the active
// layer to change, source(i) giving the new cell of the run's i-th one. The runs are gone
// through twice: once to count the changes, for a step of exactly their room, then to write
// them. The layer must be wide and hold flips where the new cells need that.
template <class Spans>
void CTessaryDoc::ChangeSpans(const Spans& spans) {
    CellGrid& cells = m_map.CellsToFill(m_activeLayer);
    std::size_t count = 0;
    spans([&](uint32_t column, uint32_t row, uint32_t length, const auto& source) {
        ForEachChange(cells, column, row, length, source,
                      [&](uint32_t, int32_t, TileFlips, const NewCell&) { ++count; });
    });
    if (count == 0) return;
    std::vector<CellChange>* changes = RoomForChanges(count);
    CellRange block;
    spans([&](uint32_t column, uint32_t row, uint32_t length, const auto& source) {
        int32_t* wide = cells.IsWide() ? cells.WideRow(row) : nullptr;
        int16_t* narrow = cells.IsWide() ? nullptr : cells.NarrowRow(row);
        TileFlips* flips = cells.FlipsRow(row);
        bool changed = false;
        ForEachChange(cells, column, row, length, source,
                      [&](uint32_t at, int32_t before, TileFlips beforeFlips, const NewCell& cell) {
                          if (changes != nullptr) {
                              changes->emplace_back(at, row, before, cell.value, beforeFlips,
                                                    cell.flips);
                          }
                          if (wide != nullptr) {
                              wide[at] = cell.value;
                          } else {
                              narrow[at] = static_cast<int16_t>(cell.value);
                          }
                          if (flips != nullptr) flips[at] = cell.flips;
                          changed = true;
                      });
        if (changed) block = JoinedCells(block, {column, column + length, row, row + 1});
    });
    if (m_joinsCellReports) {
        m_joinedCells = JoinedCells(m_joinedCells, block);
    } else {
        m_map.ReportCells(m_activeLayer, block);
    }
    SetFlagFollowingHistory(true);
}

// The open step's changes with room for count more; none when that room could not be had, and
// the history, which could not hold them, is given up as RecordChange gives it up.
std::vector<CellChange>* CTessaryDoc::RoomForChanges(std::size_t count) {
    if (!m_openStep) return nullptr;
    std::vector<CellChange>& changes = m_openStep->cells;
    try {
        // Twice the room when it grows, as a stroke adds stamp after stamp to its step.
        if (changes.capacity() - changes.size() < count)
            changes.reserve(std::max(changes.size() + count, 2 * changes.size()));
        return &changes;
    } catch (const std::bad_alloc&) {
        DropHistory();
        return nullptr;
    }
}
