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
        // What transparent tile pixels show: the pane's background.
        QRgb background;
    };

    // Colours as the view draws them: an empty cell's outline and a tile's missing part.
    ShrunkCellPainter(QRgb outlineColor, QRgb missingTileColor);

    // False, and nothing drawn, when the context has no pixels of its own to compose into or
    // its scale does not make tiles whole device pixels, no larger than at 1:1.
    bool Paint(CDC& dc, const Map& map);

private:
    // The scaled tileset with a band below for the empty cell and the missing-tile colour, so
    // that every cell's rows come from one image: where the tileset has no pixels, the atlas
    // holds the missing-tile colour.
    void UpdateAtlas(const Map& map, const DeviceScale& scale, int cellWidth, int cellHeight);
    void DrawEmptyCell(int left, int top, int width, int height);
    const QRgb* SourceOf(int32_t value) const;
    void PaintCellRow(CDC& dc, uint32_t row, const CellRange& cells, int cellWidth, int cellHeight,
                      const Map& map);

    QRgb m_outlineColor;
    QRgb m_missingColor;
    QImage m_atlas;
    qint64 m_tilesetKey = 0;
    DeviceScale m_atlasScale;
    uint32_t m_atlasTilesPerRow = 0;
    QRgb m_atlasBackground = 0;
    qsizetype m_stride = 0;
    // The first pixel of each tile number that has pixels, then of the empty cell and of a
    // missing tile.
    std::vector<const QRgb*> m_tiles;
    const QRgb* m_emptyCell = nullptr;
    const QRgb* m_missingTile = nullptr;
    std::vector<const QRgb*> m_rowSources;
};
