/*
 * Writes a stamp's tiles into the document, cell by cell or whole. For a fill, Begin sets the mode
 * and, in random mode, collects the tiles; PaintCell then serves each cell inside the caller's
 * open edit. Click needs no Begin before it and opens and closes its own edit.
 */
#include "StampPainter.h"

#include "MapGridView.h"

namespace {

uint32_t Wrapped(int64_t offset, uint32_t count) {
    // The remainder takes the sign of offset, so a negative one is moved up by count: with 3
    // columns, -1 % 3 is -1 and becomes 2. count must not be 0.
    const int64_t wrapped = offset % count;
    return static_cast<uint32_t>(wrapped < 0 ? wrapped + count : wrapped);
}

}  // namespace

StampPainter::StampPainter() : m_random(std::random_device{}()) {}

void StampPainter::Begin(const TileStamp& stamp, bool random) {
    m_randomMode = random;
    m_tiles.clear();
    if (!random) return;
    for (uint32_t row = 0; row < stamp.Rows(); ++row) {
        for (uint32_t column = 0; column < stamp.Columns(); ++column) {
            const int32_t value = stamp.Value(column, row);
            // A tile that stands in several cells is listed once for each, so it is picked that
            // much more often.
            if (HoldsTile(value)) m_tiles.push_back({value, stamp.Flips(column, row)});
        }
    }
}

void StampPainter::PaintCell(CTessaryDoc& doc, const TileStamp& stamp, LineCell anchor,
                             TileCoord cell) {
    if (m_randomMode) {
        if (m_tiles.empty()) return;
        // Both bounds are inclusive, hence the - 1, which would wrap around on an empty list.
        std::uniform_int_distribution<std::size_t> pick(0, m_tiles.size() - 1);
        const Tile& tile = m_tiles[pick(m_random)];
        doc.SetCell(cell.column, cell.row, tile.value, tile.flips);
        return;
    }
    if (stamp.IsEmpty()) return;
    const TileCoord from = PatternCell(stamp, {cell.column - anchor.column, cell.row - anchor.row});
    const int32_t value = stamp.Value(from.column, from.row);
    if (HoldsTile(value))
        doc.SetCell(cell.column, cell.row, value, stamp.Flips(from.column, from.row));
}

void StampPainter::Click(CTessaryDoc& doc, const TileStamp& stamp, bool random, TileCoord cell) {
    if (random) {
        Begin(stamp, true);
        doc.BeginEdit(EditKind::Paint);
        PaintCell(doc, stamp, {cell.column, cell.row}, cell);
    } else {
        doc.BeginEdit(KindOfWhole(stamp));
        doc.WriteStampAt(stamp.OriginFor({cell.column, cell.row}), stamp);
    }
    doc.EndEdit();
}

EditKind StampPainter::KindOfWhole(const TileStamp& stamp) {
    return stamp.CellCount() > 1 ? EditKind::Stamp : EditKind::Paint;
}

TileCoord StampPainter::PatternCell(const TileStamp& stamp, LineCell offset) {
    return {Wrapped(offset.column, stamp.Columns()), Wrapped(offset.row, stamp.Rows())};
}
