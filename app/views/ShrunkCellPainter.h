#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "AxisScale.h"
#include "TileGeometry.h"

class CDC;
class CTessaryDoc;

// Paints the cells of a zoomed-out map. A screen then holds up to sixteen times more cells than
// at 100 %, so a call per cell would cost more than the pixels: rows of the tileset scaled down
// once (by nearest neighbour, kept until the scale or the tileset changes) and of one drawn
// empty cell are copied straight into the frame. The pixels are those of drawing each cell at
// that scale.
class ShrunkCellPainter {
public:
    struct Map {
        const CTessaryDoc& doc;
        const QImage& tileset;
        uint32_t tileWidth;
        uint32_t tileHeight;
        uint32_t tilesPerRow;
        uint32_t columns;
        uint32_t rows;
    };

    // Colours as the view draws them: an empty cell's outline and a tile's missing part.
    ShrunkCellPainter(QRgb outlineColor, QRgb missingTileColor);

    // False, and nothing drawn, when the context has no pixels of its own to compose into or
    // its scale does not shrink tiles to whole device pixels.
    bool Paint(CDC& dc, const Map& map);

private:
    // Where a visible cell's device rows come from.
    struct Source {
        const QRgb* firstRow;  // null: the whole cell is missing
        qsizetype stride;
        int64_t rowsInside;     // the rows below are missing
        int64_t columnsInside;  // the columns to the right are missing
    };

    void UpdateScaledTileset(const QImage& tileset, const DeviceScale& scale);
    void UpdateEmptyCell(int width, int height);
    Source SourceOf(int32_t value, const Map& map, int cellWidth, int cellHeight) const;
    void PaintCellRow(CDC& dc, uint32_t row, const CellRange& cells, int cellWidth, int cellHeight,
                      const Map& map);

    QRgb m_outlineColor;
    QRgb m_missingColor;
    QImage m_scaledTileset;
    qint64 m_tilesetKey = 0;
    DeviceScale m_tilesetScale;
    QImage m_emptyCell;
    std::vector<Source> m_sources;
};
