/*
 * Draws the visible cells of a map by copying pixel rows out of an atlas, the tileset already
 * scaled to the device. Paint checks the context and its scale, has UpdateAtlas rebuild the atlas
 * if its inputs changed, then runs PaintCellRow for each map row the clip touches. SourceOf turns
 * a cell's value into a pointer to its first atlas pixel. Those pointers and the stride belong to
 * the current atlas and are replaced with it; one stride serves tiles, empty cells and missing
 * tiles alike.
 */
#include "ShrunkCellPainter.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "CBrush.h"
#include "CDC.h"
#include "CPen.h"
#include "CTessaryDoc.h"
#include "GdiDefs.h"

namespace {

// The tileset as the pane shows it: transparent pixels over the pane's background, as a copy
// into the frame blends them.
QImage OverBackground(const QImage& tileset, QRgb background) {
    // Without alpha there is nothing to blend; the format still has to change, because the atlas
    // is built by reading rows as 32-bit QRgb.
    if (!tileset.hasAlphaChannel()) return tileset.convertToFormat(QImage::Format_RGB32);
    QImage shown(tileset.size(), QImage::Format_RGB32);
    if (shown.isNull()) return shown;
    shown.fill(background);
    QPainter painter(&shown);
    painter.drawImage(0, 0, tileset);
    return shown;
}

COLORREF ToColorRef(QRgb color) { return RGB(qRed(color), qGreen(color), qBlue(color)); }

// The length of a tile on the device: whole pixels at the scales the views use.
bool WholeDeviceLength(const AxisScale& scale, uint32_t length, int& device) {
    // Only an exact division is accepted: at a scale of 1/4 a 32 pixel tile becomes 8 pixels,
    // while a 30 pixel tile is refused.
    if (length == 0 || scale.Num() * length % scale.Den() != 0) return false;
    device = static_cast<int>(scale.ToDevice(length));
    return device > 0;
}

// One device row of `count` cells side by side, each `width` pixels from its own source. The
// usual small widths are spelled out, so that a cell's row is a move or two, not a call.
template <int kWidth>
void CopyCells(const QRgb* const* sources, size_t count, qsizetype offset, QRgb* to) {
    // One offset fits each source, as it selects the same pixel row inside each cell.
    for (size_t i = 0; i < count; ++i, to += kWidth)
        std::memcpy(to, sources[i] + offset, sizeof(QRgb) * kWidth);
}

void CopyWholeCells(const QRgb* const* sources, size_t count, qsizetype offset, int width,
                    QRgb* to) {
    switch (width) {
        case 2:
            return CopyCells<2>(sources, count, offset, to);
        case 4:
            return CopyCells<4>(sources, count, offset, to);
        case 8:
            return CopyCells<8>(sources, count, offset, to);
        case 16:
            return CopyCells<16>(sources, count, offset, to);
        default:
            for (size_t i = 0; i < count; ++i, to += width)
                std::copy_n(sources[i] + offset, width, to);
    }
}

}  // namespace

ShrunkCellPainter::ShrunkCellPainter(QRgb outlineColor, QRgb missingTileColor)
    : m_outlineColor(outlineColor), m_missingColor(missingTileColor) {}

bool ShrunkCellPainter::Paint(CDC& dc, const Map& map) {
    const DeviceScale& scale = dc.GetScale();
    const QRect clip = dc.DeviceClip();
    int cellWidth = 0, cellHeight = 0;
    if (scale.x.Num() > scale.x.Den() || scale.y.Num() > scale.y.Den()) return false;
    if (!WholeDeviceLength(scale.x, map.tileWidth, cellWidth) ||
        !WholeDeviceLength(scale.y, map.tileHeight, cellHeight))
        return false;
    // One line is probed before the atlas is built, so a context without pixels of its own costs
    // no scaling.
    if (clip.isEmpty() || dc.DeviceLine(clip.top()) == nullptr) return false;
    UpdateAtlas(map, scale, cellWidth, cellHeight);
    if (m_atlas.isNull()) return false;
    const CPoint origin = dc.GetViewportOrg();
    // QRect's right and bottom are the last pixels inside, hence the added 1 for exclusive ends.
    // Taking off the origin gives positions on the scaled map: a clip of 0 to 99 with an origin of
    // -200 spans 200 to 300.
    const WidePixelRect shown{int64_t{clip.left()} - origin.x, int64_t{clip.top()} - origin.y,
                              int64_t{clip.right()} + 1 - origin.x,
                              int64_t{clip.bottom()} + 1 - origin.y};
    const CellRange cells =
        CellsTouchingDeviceRect(shown, scale, map.tileWidth, map.tileHeight, map.columns, map.rows);
    for (uint32_t row = cells.firstRow; row < cells.endRow; ++row)
        PaintCellRow(dc, row, cells, cellWidth, cellHeight, map);
    return true;
}

// Each device pixel shows the tileset pixel under its centre, as a scaled copy does.
void ShrunkCellPainter::UpdateAtlas(const Map& map, const DeviceScale& scale, int cellWidth,
                                    int cellHeight) {
    const QImage& tileset = map.tileset;
    const uint32_t tilesPerRow = map.tilesPerRow;
    // Qt gives an altered image a new cache key, so a changed tileset is noticed without comparing
    // pixels.
    if (tileset.cacheKey() == m_tilesetKey && scale == m_atlasScale &&
        tilesPerRow == m_atlasTilesPerRow && map.background == m_atlasBackground &&
        !m_atlas.isNull())
        return;
    // Dropped first, so that an early return below leaves a null atlas, which Paint turns into a
    // refusal, and no tile pointers into released pixels.
    m_atlas = QImage();
    m_tiles.clear();
    const QImage source = OverBackground(tileset, map.background);
    const int width = static_cast<int>(scale.x.ToDevice(source.width()));
    const int height = static_cast<int>(scale.y.ToDevice(source.height()));
    // Whole tile rows, the last one reaching past the image where the image ends inside it.
    const int tileRows = height > 0 ? (height + cellHeight - 1) / cellHeight : 0;
    // The band under the tiles holds the empty cell and a missing tile side by side, so the atlas
    // is at least two cells wide however narrow the tileset is.
    const int atlasWidth = std::max(width, 2 * cellWidth);
    // A scaled tileset 20 pixels high with cells of 8 has 3 tile rows, so the band starts at 24
    // and the atlas is 32 high.
    const int64_t atlasHeight = int64_t{tileRows} * cellHeight + cellHeight;
    if (atlasHeight > INT32_MAX / 4) return;
    QImage atlas(atlasWidth, int(atlasHeight), QImage::Format_RGB32);
    if (atlas.isNull()) return;
    // Must come before the copying: what the tileset does not cover keeps this colour, and so does
    // the band's second cell, which is never drawn on.
    atlas.fill(m_missingColor);
    std::vector<int> columns(static_cast<size_t>(std::max(width, 0)));
    // The source column of each device column is worked out once and reused for all rows.
    for (int x = 0; x < width; ++x) columns[size_t(x)] = int(scale.x.ToLogical(x));
    for (int y = 0; y < height; ++y) {
        const auto* from =
            reinterpret_cast<const QRgb*>(source.constScanLine(int(scale.y.ToLogical(y))));
        auto* to = reinterpret_cast<QRgb*>(atlas.scanLine(y));
        for (int x = 0; x < width; ++x) to[x] = from[columns[size_t(x)]];
    }
    m_atlas = std::move(atlas);
    const int bandTop = tileRows * cellHeight;
    DrawEmptyCell(0, bandTop, cellWidth, cellHeight);
    // Taken after the last write: the pointers stay valid while the atlas is not touched.
    m_stride = m_atlas.bytesPerLine() / qsizetype(sizeof(QRgb));
    const auto* bits = reinterpret_cast<const QRgb*>(m_atlas.constBits());
    m_emptyCell = bits + bandTop * m_stride;
    m_missingTile = m_emptyCell + cellWidth;
    // With zero tiles in a row the count is zero and the loop below never divides by it. Numbers
    // beyond the cap get no entry, and SourceOf shows them as missing.
    const uint64_t tileCount = uint64_t{tilesPerRow} * uint64_t(tileRows);
    m_tiles.reserve(size_t(std::min<uint64_t>(tileCount, uint64_t{1} << 24)));
    for (uint64_t number = 0; number < tileCount && number < (uint64_t{1} << 24); ++number) {
        const int64_t column = int64_t(number % tilesPerRow);
        const int64_t row = int64_t(number / tilesPerRow);
        // With 4 tiles in a row and cells of 8 x 8, number 6 is column 2 of row 1: 8 strides down
        // and 16 pixels across.
        m_tiles.push_back(bits + row * cellHeight * m_stride + column * cellWidth);
    }
    m_tilesetKey = tileset.cacheKey();
    m_atlasScale = scale;
    m_atlasTilesPerRow = tilesPerRow;
    m_atlasBackground = map.background;
}

// Drawn by the context's own rectangle, so that its outline is the one a cell gets.
void ShrunkCellPainter::DrawEmptyCell(int left, int top, int width, int height) {
    CDC stamp(&m_atlas);
    CPen dotted(PS_DOT, 1, ToColorRef(m_outlineColor));
    stamp.SelectObject(&dotted);
    stamp.SelectStockObject(WHITE_BRUSH);
    stamp.Rectangle(left, top, left + width, top + height);
}

const QRgb* ShrunkCellPainter::SourceOf(int32_t value) const {
    // Tested before the cast to unsigned, so a value that holds no tile is never used as an index.
    if (!HoldsTile(value)) return m_emptyCell;
    const auto number = static_cast<uint32_t>(value);
    return number < m_tiles.size() ? m_tiles[number] : m_missingTile;
}

void ShrunkCellPainter::PaintCellRow(CDC& dc, uint32_t row, const CellRange& cells, int cellWidth,
                                     int cellHeight, const Map& map) {
    m_rowSources.clear();
    // Sources are looked up once for the map row and serve each of its pixel lines.
    for (uint32_t column = cells.firstColumn; column < cells.endColumn; ++column)
        m_rowSources.push_back(SourceOf(map.doc.Cell(column, row)));
    const QRect clip = dc.DeviceClip();
    const CPoint origin = dc.GetViewportOrg();
    const int64_t top = int64_t{row} * cellHeight + origin.y;
    const int64_t left = int64_t{cells.firstColumn} * cellWidth + origin.x;
    const int64_t firstY = std::max<int64_t>(top, clip.top());
    const int64_t endY = std::min<int64_t>(top + cellHeight, int64_t{clip.bottom()} + 1);
    // The first and last cells may be cut by the clip; those between are copied whole.
    const int64_t clipLeft = clip.left();
    const int64_t clipEnd = int64_t{clip.right()} + 1;
    const size_t count = m_rowSources.size();
    // Copies the part of cell i that lies inside the clip, moving the source on by as many pixels
    // as are cut off at the left.
    const auto copyPart = [&](QRgb* line, qsizetype offset, size_t i) {
        const int64_t cellLeft = left + int64_t(i) * cellWidth;
        const int64_t from = std::max(cellLeft, clipLeft);
        const int64_t end = std::min(cellLeft + cellWidth, clipEnd);
        if (from < end)
            std::copy_n(m_rowSources[i] + offset + (from - cellLeft), end - from, line + from);
    };
    for (int64_t y = firstY; y < endY; ++y) {
        QRgb* line = dc.DeviceLine(int(y));
        const qsizetype offset = (y - top) * m_stride;
        copyPart(line, offset, 0);
        // The range holds just the cells that touch the clip, so those between the first and last
        // lie wholly inside it and need no bounds check. A wider range would write outside the
        // clip here.
        if (count > 2) {
            CopyWholeCells(m_rowSources.data() + 1, count - 2, offset, cellWidth,
                           line + left + cellWidth);
        }
        // A single cell was already cut at both sides by the first call, so it is not copied
        // twice.
        if (count > 1) copyPart(line, offset, count - 1);
    }
}
