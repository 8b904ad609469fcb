#include "ShrunkCellPainter.h"

#include <algorithm>

#include "CBrush.h"
#include "CDC.h"
#include "CPen.h"
#include "CTessaryDoc.h"
#include "GdiDefs.h"

namespace {

COLORREF ToColorRef(QRgb color) { return RGB(qRed(color), qGreen(color), qBlue(color)); }

// The length of a tile on the device: whole pixels at the scales the views use.
bool WholeDeviceLength(const AxisScale& scale, uint32_t length, int& device) {
    if (length == 0 || scale.Num() * length % scale.Den() != 0) return false;
    device = static_cast<int>(scale.ToDevice(length));
    return device > 0;
}

}  // namespace

ShrunkCellPainter::ShrunkCellPainter(QRgb outlineColor, QRgb missingTileColor)
    : m_outlineColor(outlineColor), m_missingColor(missingTileColor) {}

bool ShrunkCellPainter::Paint(CDC& dc, const Map& map) {
    const DeviceScale& scale = dc.GetScale();
    const QRect clip = dc.DeviceClip();
    int cellWidth = 0, cellHeight = 0;
    if (!scale.x.Shrinks() && !scale.y.Shrinks()) return false;
    if (scale.x.Num() > scale.x.Den() || scale.y.Num() > scale.y.Den()) return false;
    if (!WholeDeviceLength(scale.x, map.tileWidth, cellWidth) ||
        !WholeDeviceLength(scale.y, map.tileHeight, cellHeight))
        return false;
    if (clip.isEmpty() || dc.DeviceLine(clip.top()) == nullptr) return false;
    UpdateScaledTileset(map.tileset, scale);
    UpdateEmptyCell(cellWidth, cellHeight);
    const CPoint origin = dc.GetViewportOrg();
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
void ShrunkCellPainter::UpdateScaledTileset(const QImage& tileset, const DeviceScale& scale) {
    if (tileset.cacheKey() == m_tilesetKey && scale == m_tilesetScale && !m_scaledTileset.isNull())
        return;
    const QImage source = tileset.convertToFormat(QImage::Format_RGB32);
    const int width = static_cast<int>(scale.x.ToDevice(source.width()));
    const int height = static_cast<int>(scale.y.ToDevice(source.height()));
    m_scaledTileset = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    m_scaledTileset.fill(m_missingColor);
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) columns[size_t(x)] = int(scale.x.ToLogical(x));
    for (int y = 0; y < height; ++y) {
        const auto* from =
            reinterpret_cast<const QRgb*>(source.constScanLine(int(scale.y.ToLogical(y))));
        auto* to = reinterpret_cast<QRgb*>(m_scaledTileset.scanLine(y));
        for (int x = 0; x < width; ++x) to[x] = from[columns[size_t(x)]];
    }
    if (width <= 0 || height <= 0) m_scaledTileset = QImage();
    m_tilesetKey = tileset.cacheKey();
    m_tilesetScale = scale;
}

// Drawn by the context's own rectangle, so that its outline is the one a cell gets.
void ShrunkCellPainter::UpdateEmptyCell(int width, int height) {
    if (m_emptyCell.width() == width && m_emptyCell.height() == height) return;
    m_emptyCell = QImage(width, height, QImage::Format_RGB32);
    CDC stamp(&m_emptyCell);
    CPen dotted(PS_DOT, 1, ToColorRef(m_outlineColor));
    stamp.SelectObject(&dotted);
    stamp.SelectStockObject(WHITE_BRUSH);
    stamp.Rectangle(0, 0, width, height);
}

ShrunkCellPainter::Source ShrunkCellPainter::SourceOf(int32_t value, const Map& map, int cellWidth,
                                                      int cellHeight) const {
    if (!HoldsTile(value)) {
        return {reinterpret_cast<const QRgb*>(m_emptyCell.constBits()),
                m_emptyCell.bytesPerLine() / qsizetype(sizeof(QRgb)), cellHeight, cellWidth};
    }
    if (map.tilesPerRow == 0 || m_scaledTileset.isNull()) return {nullptr, 0, 0, 0};
    const auto number = static_cast<uint32_t>(value);
    const int64_t x = int64_t{number % map.tilesPerRow} * cellWidth;
    const int64_t y = int64_t{number / map.tilesPerRow} * cellHeight;
    const int64_t rowsInside = std::clamp<int64_t>(m_scaledTileset.height() - y, 0, cellHeight);
    const int64_t columnsInside = std::clamp<int64_t>(m_scaledTileset.width() - x, 0, cellWidth);
    if (rowsInside == 0 || columnsInside == 0) return {nullptr, 0, 0, 0};
    const qsizetype stride = m_scaledTileset.bytesPerLine() / qsizetype(sizeof(QRgb));
    return {reinterpret_cast<const QRgb*>(m_scaledTileset.constBits()) + y * stride + x, stride,
            rowsInside, columnsInside};
}

void ShrunkCellPainter::PaintCellRow(CDC& dc, uint32_t row, const CellRange& cells, int cellWidth,
                                     int cellHeight, const Map& map) {
    m_sources.clear();
    for (uint32_t column = cells.firstColumn; column < cells.endColumn; ++column)
        m_sources.push_back(SourceOf(map.doc.Cell(column, row), map, cellWidth, cellHeight));
    const QRect clip = dc.DeviceClip();
    const CPoint origin = dc.GetViewportOrg();
    const int64_t top = int64_t{row} * cellHeight + origin.y;
    const int64_t left = int64_t{cells.firstColumn} * cellWidth + origin.x;
    const int64_t firstY = std::max<int64_t>(top, clip.top());
    const int64_t endY = std::min<int64_t>(top + cellHeight, int64_t{clip.bottom()} + 1);
    const int64_t clipLeft = clip.left();
    const int64_t clipEnd = int64_t{clip.right()} + 1;
    for (int64_t y = firstY; y < endY; ++y) {
        QRgb* line = dc.DeviceLine(int(y));
        const int64_t k = y - top;
        int64_t cellLeft = left;
        for (const Source& source : m_sources) {
            const int64_t from = std::max(cellLeft, clipLeft);
            const int64_t end = std::min(cellLeft + cellWidth, clipEnd);
            const int64_t inside =
                (source.firstRow != nullptr && k < source.rowsInside) ? source.columnsInside : 0;
            const int64_t copyEnd = std::min(end, cellLeft + inside);
            if (from < copyEnd) {
                std::copy(source.firstRow + k * source.stride + (from - cellLeft),
                          source.firstRow + k * source.stride + (copyEnd - cellLeft), line + from);
            }
            if (std::max(from, copyEnd) < end)
                std::fill(line + std::max(from, copyEnd), line + end, m_missingColor);
            cellLeft += cellWidth;
        }
    }
}
