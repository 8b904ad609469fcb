#include "RegionFillTool.h"

#include <vector>

#include "EditBracket.h"
#include "FloodFill.h"
#include "TileStamp.h"

// Nothing changes when the cell holds the value, so nothing is marked and no step is kept. A
// locked layer would refuse every cell, and the region would never fill.
ToolRepaint RegionFillTool::Release(CTessaryDoc& doc, const ToolInput& input) {
    if (!IsLeft(input) || !input.cell || doc.ActiveLayerLocked()) return {};
    if (input.stamp != nullptr) {
        FillWithStamp(doc, input);
        return {};
    }
    const TileCoord start = *input.cell;
    if (doc.Cell(start.column, start.row) == input.value) return {};
    const EditBracket edit(doc, EditKind::FloodFill);
    FloodFill(
        doc.Columns(), doc.Rows(), start, input.value,
        [&doc](uint32_t column, uint32_t row) { return doc.Cell(column, row); },
        [&doc](uint32_t column, uint32_t row, int32_t value) { doc.SetCell(column, row, value); });
    return {};
}

// A stamp may put the region's own value back into some of its cells, or leave them as they
// are, so the fill cannot tell the cells done by their values: it marks them apart, and reads
// a marked cell as holding some other value.
void RegionFillTool::FillWithStamp(CTessaryDoc& doc, const ToolInput& input) {
    const TileStamp& stamp = *input.stamp;
    const TileCoord start = *input.cell;
    const uint32_t columns = doc.Columns();
    const int32_t target = doc.Cell(start.column, start.row);
    const int32_t done = target ^ 1;
    std::vector<bool> filled(std::size_t{columns} * doc.Rows());
    const auto at = [columns](uint32_t column, uint32_t row) {
        return column + std::size_t{row} * columns;
    };
    const LineCell anchor = stamp.OriginFor({start.column, start.row});
    m_painter.Begin(stamp, input.random);
    const EditBracket edit(doc, EditKind::FloodFill);
    FloodFill(
        columns, doc.Rows(), start, done,
        [&](uint32_t column, uint32_t row) {
            return filled[at(column, row)] ? done : doc.Cell(column, row);
        },
        [&](uint32_t column, uint32_t row, int32_t /*value*/) {
            filled[at(column, row)] = true;
            m_painter.PaintCell(doc, stamp, anchor, {column, row});
        });
}
