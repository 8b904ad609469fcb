#include "RegionFillTool.h"

#include "FloodFill.h"

// Nothing changes when the cell holds the value, so nothing is marked and no step is kept. A
// locked layer would refuse every cell, and the region would never fill.
ToolRepaint RegionFillTool::Release(CTessaryDoc& doc, const ToolInput& input) {
    if (!IsLeft(input) || !input.cell || doc.ActiveLayerLocked()) return {};
    const TileCoord start = *input.cell;
    if (doc.Cell(start.column, start.row) == input.value) return {};
    doc.BeginEdit(EditKind::FloodFill);
    FloodFill(
        doc.Columns(), doc.Rows(), start, input.value,
        [&doc](uint32_t column, uint32_t row) { return doc.Cell(column, row); },
        [&doc](uint32_t column, uint32_t row, int32_t value) { doc.SetCell(column, row, value); });
    doc.EndEdit();
    return {};
}
