#include "RegionFillTool.h"

#include <algorithm>

#include "FloodFill.h"

// Nothing changes when the cell holds the value, so nothing is marked and no step is kept.
ToolRepaint RegionFillTool::Release(CTessaryDoc& doc, const ToolInput& input) {
    if (!IsLeft(input) || !input.cell) return {};
    const TileCoord start = *input.cell;
    if (doc.Cell(start.column, start.row) == input.value) return {};
    CellRange filled{start.column, start.column + 1, start.row, start.row + 1};
    doc.BeginEdit(EditKind::FloodFill);
    FloodFill(
        doc.Columns(), doc.Rows(), start, input.value,
        [&doc](uint32_t column, uint32_t row) { return doc.Cell(column, row); },
        [&doc, &filled](uint32_t column, uint32_t row, int32_t value) {
            doc.SetCell(column, row, value);
            filled.firstColumn = std::min(filled.firstColumn, column);
            filled.endColumn = std::max(filled.endColumn, column + 1);
            filled.firstRow = std::min(filled.firstRow, row);
            filled.endRow = std::max(filled.endRow, row + 1);
        });
    doc.EndEdit();
    ToolRepaint repaint;
    repaint.Add(filled);
    return repaint;
}
