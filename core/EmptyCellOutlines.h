#pragma once

#include <cstdint>
#include <vector>

#include "AxisScale.h"
#include "MapModel.h"
#include "PixelBuffer.h"
#include "TileGeometry.h"

// Draws the editor's outline of the empty cells into composed rows, over what the compositor
// wrote there: the dotted line the editor's pen draws round a cell's device box, clockwise from
// its top-left pixel along its own outermost pixels, each pixel once, the dots (3 on, 3 off)
// carried on around the corners. A cell is empty when no layer the compositor draws (visible,
// of an opacity above 0) holds a tile there; a map without such a layer is all empty cells.
//
// The rectangle and the scale are those of MapCompositor::Compose: device pixels of the map at
// the scale, the cells' device boxes meeting without gaps. Only the part of the rectangle on the
// map is touched. The line is one pattern pixel wide, a pattern pixel being `magnification` x
// `magnification` device pixels: 1 for the view and the printed page, whose line is one device
// pixel at every zoom; the scale itself for a picture drawn at 1:1 and then enlarged by a whole
// factor, whose cells' edges then fall on whole pattern pixels.
//
// Keeps its working rows between calls, so one serves each view or writer, on one thread at a
// time. No call per cell: a device row is written a run of cells at a time.
class EmptyCellOutlines {
public:
    // Written as they are, whatever the target's PixelAlpha.
    struct Colors {
        uint32_t dot = 0;
        uint32_t gap = 0;
        // The pixels inside the line, unless fillInside is false.
        uint32_t inside = 0;
        bool fillInside = true;

        bool operator==(const Colors& other) const;
    };

    // Throws std::bad_alloc when its working rows (a few times the rectangle's width) could not
    // be obtained.
    void Draw(const MapModel& map, const WidePixelRect& deviceRect, const DeviceScale& scale,
              const PixelTarget& target, const Colors& colors, uint32_t magnification = 1);

private:
    // The device columns side by side that show one cell.
    struct CellRun {
        uint32_t first = 0;
        uint32_t end = 0;
        uint32_t column = 0;
        // The cell's box across, in pattern pixels.
        uint32_t boxWidth = 0;
        // Between the rows of the line: its left side up to insideFirst, its right side from
        // insideEnd on, the inside between them.
        uint32_t insideFirst = 0;
        uint32_t insideEnd = 0;
    };

    // Where a device row lies in its cell's box, in pattern pixels.
    struct RowPlace {
        uint32_t cellRow = 0;
        uint32_t y = 0;
        uint32_t boxHeight = 0;
    };

    // A row of every box's pixels at one place between its edge rows.
    struct KeptRow {
        uint32_t y = 0;
        uint32_t boxHeight = 0;
        std::vector<uint32_t> pixels;
    };

    // A row's pixels of the line at the sides of the boxes of one width (0: none yet).
    struct SidePixels {
        uint32_t boxWidth = 0;
        uint32_t left = 0;
        uint32_t right = 0;
    };

    // What the columns' runs depend on.
    struct ColumnsKey {
        int64_t left = 0;
        int64_t right = 0;
        AxisScale scale;
        uint32_t cellWidth = 0;
        uint32_t magnification = 0;

        bool operator==(const ColumnsKey& other) const;
    };

    void PrepareColumns(const ColumnsKey& key);
    RowPlace PlaceOfRow(int64_t deviceY, const AxisScale& scale, uint32_t cellHeight,
                        uint32_t magnification) const;
    void FindEmptyRuns(uint32_t cellRow);
    void DrawRow(const RowPlace& place, const Colors& colors, uint32_t* out);
    void SortEmptyCells();
    void CopyEmptyCells(const uint32_t* pattern, uint32_t* out) const;
    template <std::size_t kWidth>
    void CopyEach(const uint32_t* pattern, uint32_t* out) const;
    const uint32_t* EdgeRow(const RowPlace& place, const Colors& colors);
    const uint32_t* SideRow(const RowPlace& place, const Colors& colors);
    void FindSides(CellRun& run) const;
    static SidePixels SidesOf(uint32_t boxWidth, const RowPlace& place, const Colors& colors);
    static void DrawSideRun(const CellRun& run, const SidePixels& sides, const Colors& colors,
                            uint32_t* out);

    // For each device column of the rectangle's part on the map, its place across its cell's
    // box in pattern pixels.
    ColumnsKey m_columnsKey;
    std::vector<uint32_t> m_boxX;
    std::vector<CellRun> m_runs;
    // Whether each run's cell in the current cell row is empty, and those that are.
    std::vector<uint8_t> m_runIsEmpty;
    // Whether each run's cell has a box at all (cells may shrink to nothing).
    std::vector<uint8_t> m_runHasBox;
    // Each run's cell column, and the column after the last; whether they follow one another
    // without a gap, as they do unless cells shrink to nothing.
    std::vector<uint32_t> m_runColumns;
    uint32_t m_endColumn = 0;
    bool m_columnsInSequence = false;
    // The first m_emptyCount are the runs of empty cells, written for every run without a
    // branch on whether it is one.
    std::vector<uint32_t> m_emptyRuns;
    std::size_t m_emptyCount = 0;
    // The device columns of most cells, and the first column of each empty one of them; the
    // columns of the other empty cells.
    struct Span {
        uint32_t first = 0;
        uint32_t end = 0;
    };
    uint32_t m_usualWidth = 0;
    std::vector<uint32_t> m_usualEmpty;
    std::vector<Span> m_otherEmpty;
    // The line's pixels along the top and the bottom row of the boxes, which the edge rows of
    // every empty cell copy; the bottom one holds for boxes of one height (0: none yet). Made
    // afresh when the columns or the colours change.
    std::vector<uint32_t> m_topRow;
    std::vector<uint32_t> m_bottomRow;
    bool m_topRowReady = false;
    uint32_t m_bottomRowHeight = 0;
    // The first m_sideRowCount rows between the edge rows, made afresh as those are, and the
    // colours all these rows were made in.
    std::vector<KeptRow> m_sideRows;
    std::size_t m_sideRowCount = 0;
    Colors m_rowsColors;
    std::vector<const CellGrid*> m_layers;
};
