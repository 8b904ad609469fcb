#include "EmptyCellOutlines.h"

#include <algorithm>

#include "MapGridView.h"
#include "PixelCopy.h"

namespace {

// The editor's dotted pen: so many pixels on, then as many off.
constexpr uint64_t kDotLength = 3;
constexpr uint64_t kDotPeriod = 2 * kDotLength;

// The rows between the edge rows that are kept: zoomed out a box has a few of them, each seen
// in every cell row; zoomed in the boxes are few and drawn as they come.
constexpr std::size_t kMostSideRows = 16;

// `step` pixels along the line from the box's top-left pixel.
uint32_t LinePixel(uint64_t step, const EmptyCellOutlines::Colors& colors) {
    return step % kDotPeriod < kDotLength ? colors.dot : colors.gap;
}

// The steps along the line of a box of w x h pattern pixels: its top row left to right, then
// down its right column, back along its bottom row and up its left column.
uint64_t TopStep(uint64_t x) { return x; }
uint64_t RightStep(uint64_t w, uint64_t y) { return w - 1 + y; }
uint64_t BottomStep(uint64_t w, uint64_t h, uint64_t x) { return w + h - 1 + (w - 2 - x); }
uint64_t LeftStep(uint64_t w, uint64_t h, uint64_t y) { return 2 * w + h - 2 + (h - 2 - y); }

}  // namespace

void EmptyCellOutlines::Draw(const MapModel& map, const WidePixelRect& deviceRect,
                             const DeviceScale& scale, const PixelTarget& target,
                             const Colors& colors, uint32_t magnification) {
    const uint32_t cellWidth = map.TileWidth();
    const uint32_t cellHeight = map.TileHeight();
    if (!map.HasCells() || cellWidth == 0 || cellHeight == 0 || magnification == 0) return;
    const WidePixelSize extent = WideMapExtent(map.Columns(), map.Rows(), cellWidth, cellHeight);
    const int64_t left = std::max<int64_t>(deviceRect.left, 0);
    const int64_t top = std::max<int64_t>(deviceRect.top, 0);
    const int64_t right = std::min(deviceRect.right, scale.x.ToDevice(extent.width));
    const int64_t bottom = std::min(deviceRect.bottom, scale.y.ToDevice(extent.height));
    if (left >= right || top >= bottom) return;
    m_layers.clear();
    for (std::size_t i = 0; i < map.LayerCount(); ++i) {
        const MapLayer& layer = map.Layer(i);
        if (layer.IsVisible() && layer.OpacityByte() != 0 && layer.Cells().HasGrid())
            m_layers.push_back(&layer.Cells());
    }
    // A view's paint draws band after band of the same columns.
    const ColumnsKey columns{left, right, scale.x, cellWidth, magnification};
    const bool sameColumns = !m_runs.empty() && columns == m_columnsKey;
    if (!sameColumns) PrepareColumns(columns);
    // The kept rows hold for strip after strip of one paint.
    if (!sameColumns || !(colors == m_rowsColors)) {
        m_topRowReady = false;
        m_bottomRowHeight = 0;
        m_sideRowCount = 0;
        m_rowsColors = colors;
    }
    uint32_t shownRow = UINT32_MAX;
    for (int64_t y = top; y < bottom; ++y) {
        const RowPlace place = PlaceOfRow(y, scale.y, cellHeight, magnification);
        if (place.boxHeight == 0) continue;
        if (place.cellRow != shownRow) FindEmptyRuns(place.cellRow);
        shownRow = place.cellRow;
        if (m_emptyCount == 0) continue;
        uint32_t* out = target.pixels +
                        static_cast<std::size_t>(y - deviceRect.top) * target.stride +
                        static_cast<std::size_t>(left - deviceRect.left);
        DrawRow(place, colors, out);
    }
}

bool EmptyCellOutlines::Colors::operator==(const Colors& other) const {
    return dot == other.dot && gap == other.gap && inside == other.inside &&
           fillInside == other.fillInside;
}

bool EmptyCellOutlines::ColumnsKey::operator==(const ColumnsKey& other) const {
    return left == other.left && right == other.right && scale == other.scale &&
           cellWidth == other.cellWidth && magnification == other.magnification;
}

void EmptyCellOutlines::PrepareColumns(const ColumnsKey& key) {
    const int64_t left = key.left, right = key.right;
    const AxisScale& scale = key.scale;
    const uint32_t cellWidth = key.cellWidth, magnification = key.magnification;
    m_boxX.resize(static_cast<std::size_t>(right - left));
    m_runs.clear();
    int64_t boxLeft = 0;
    for (int64_t x = left; x < right; ++x) {
        const auto column = static_cast<uint32_t>(scale.ToLogical(x) / cellWidth);
        const auto index = static_cast<uint32_t>(x - left);
        if (m_runs.empty() || m_runs.back().column != column) {
            if (!m_runs.empty()) m_runs.back().end = index;
            boxLeft = scale.ToDevice(int64_t{column} * cellWidth) / magnification;
            const int64_t boxRight =
                scale.ToDevice((int64_t{column} + 1) * cellWidth) / magnification;
            m_runs.push_back({index, index, column, static_cast<uint32_t>(boxRight - boxLeft)});
        }
        m_boxX[index] = static_cast<uint32_t>(x / magnification - boxLeft);
    }
    m_runs.back().end = static_cast<uint32_t>(right - left);
    // The first and the last run may be cut by the rectangle's sides.
    const CellRun& usual = m_runs[m_runs.size() > 2 ? 1 : 0];
    m_usualWidth = usual.end - usual.first;
    for (CellRun& run : m_runs) FindSides(run);
    m_runHasBox.resize(m_runs.size());
    for (std::size_t r = 0; r < m_runs.size(); ++r)
        m_runHasBox[r] = static_cast<uint8_t>(m_runs[r].boxWidth != 0);
    m_runIsEmpty.resize(m_runs.size());
    m_runColumns.resize(m_runs.size());
    for (std::size_t r = 0; r < m_runs.size(); ++r) m_runColumns[r] = m_runs[r].column;
    m_endColumn = m_runs.back().column + 1;
    m_columnsInSequence = m_endColumn - m_runs.front().column == m_runs.size();
    m_emptyRuns.resize(m_runs.size());
    m_topRow.resize(m_boxX.size());
    m_bottomRow.resize(m_boxX.size());
    m_columnsKey = key;
}

EmptyCellOutlines::RowPlace EmptyCellOutlines::PlaceOfRow(int64_t deviceY, const AxisScale& scale,
                                                          uint32_t cellHeight,
                                                          uint32_t magnification) const {
    const auto row = static_cast<uint32_t>(scale.ToLogical(deviceY) / cellHeight);
    const int64_t boxTop = scale.ToDevice(int64_t{row} * cellHeight) / magnification;
    const int64_t boxBottom = scale.ToDevice((int64_t{row} + 1) * cellHeight) / magnification;
    return {row, static_cast<uint32_t>(deviceY / magnification - boxTop),
            static_cast<uint32_t>(boxBottom - boxTop)};
}

// Zoomed out a screen holds a hundred thousand cells: no branch for each.
void EmptyCellOutlines::FindEmptyRuns(uint32_t cellRow) {
    const std::size_t count = m_runs.size();
    uint8_t* empty = m_runIsEmpty.data();
    std::copy(m_runHasBox.begin(), m_runHasBox.end(), empty);
    for (const CellGrid* cells : m_layers) {
        if (cellRow >= cells->Rows() || cells->Columns() < m_endColumn) continue;
        cells->VisitRow(cellRow, [&](const auto* values) {
            if (m_columnsInSequence) {
                const auto* cell = values + m_runColumns[0];
                for (std::size_t r = 0; r < count; ++r)
                    empty[r] &= static_cast<uint8_t>(!HoldsTile(cell[r]));
                return;
            }
            for (std::size_t r = 0; r < count; ++r)
                empty[r] &= static_cast<uint8_t>(!HoldsTile(values[m_runColumns[r]]));
        });
    }
    uint32_t* emptyRun = m_emptyRuns.data();
    std::size_t found = 0;
    for (std::size_t r = 0; r < count; ++r) {
        emptyRun[found] = static_cast<uint32_t>(r);
        found += empty[r];
    }
    m_emptyCount = found;
    SortEmptyCells();
}

// The empty cells of the usual width, and the others (cut at the rectangle's sides, or of
// another width at a zoom whose boxes differ), found once for each cell row.
void EmptyCellOutlines::SortEmptyCells() {
    m_usualEmpty.clear();
    m_otherEmpty.clear();
    for (std::size_t i = 0; i < m_emptyCount; ++i) {
        const CellRun& run = m_runs[m_emptyRuns[i]];
        if (run.end - run.first == m_usualWidth) {
            m_usualEmpty.push_back(run.first);
        } else {
            m_otherEmpty.push_back({run.first, run.end});
        }
    }
}

void EmptyCellOutlines::DrawRow(const RowPlace& place, const Colors& colors, uint32_t* out) {
    const bool edgeRow = place.y == 0 || place.y + 1 == place.boxHeight;
    const uint32_t* pattern = edgeRow ? EdgeRow(place, colors) : SideRow(place, colors);
    if (pattern != nullptr) {
        CopyEmptyCells(pattern, out);
        return;
    }
    SidePixels sides;
    for (std::size_t i = 0; i < m_emptyCount; ++i) {
        const CellRun& run = m_runs[m_emptyRuns[i]];
        if (run.boxWidth != sides.boxWidth) sides = SidesOf(run.boxWidth, place, colors);
        DrawSideRun(run, sides, colors, out);
    }
}

// Zoomed out, each empty cell's row is a move or two of the usual width.
void EmptyCellOutlines::CopyEmptyCells(const uint32_t* pattern, uint32_t* out) const {
    switch (m_usualWidth) {
        case 2:
            CopyEach<2>(pattern, out);
            break;
        case 4:
            CopyEach<4>(pattern, out);
            break;
        case 8:
            CopyEach<8>(pattern, out);
            break;
        case 16:
            CopyEach<16>(pattern, out);
            break;
        default:
            for (const uint32_t first : m_usualEmpty)
                PixelCopy::CopyPixels(pattern + first, m_usualWidth, out + first);
    }
    for (const Span& span : m_otherEmpty)
        PixelCopy::CopyPixels(pattern + span.first, span.end - span.first, out + span.first);
}

template <std::size_t kWidth>
void EmptyCellOutlines::CopyEach(const uint32_t* pattern, uint32_t* out) const {
    for (const uint32_t first : m_usualEmpty)
        PixelCopy::CopyFixed<kWidth>(pattern + first, out + first);
}

// A row between the edge rows of every box across the rectangle, as if every cell were empty:
// kept for the rows of the same place in boxes of the same height. None when the inside is
// not drawn (the rows would cover it) or enough rows are kept already.
const uint32_t* EmptyCellOutlines::SideRow(const RowPlace& place, const Colors& colors) {
    if (!colors.fillInside) return nullptr;
    for (std::size_t i = 0; i < m_sideRowCount; ++i) {
        if (m_sideRows[i].y == place.y && m_sideRows[i].boxHeight == place.boxHeight)
            return m_sideRows[i].pixels.data();
    }
    if (m_sideRowCount == kMostSideRows) return nullptr;
    if (m_sideRows.size() == m_sideRowCount) m_sideRows.emplace_back();
    KeptRow& kept = m_sideRows[m_sideRowCount++];
    kept.y = place.y;
    kept.boxHeight = place.boxHeight;
    kept.pixels.resize(m_boxX.size());
    SidePixels sides;
    for (const CellRun& run : m_runs) {
        if (run.boxWidth != sides.boxWidth) sides = SidesOf(run.boxWidth, place, colors);
        DrawSideRun(run, sides, colors, kept.pixels.data());
    }
    return kept.pixels.data();
}

// The line's pixels on the left and the right side of a box in a row between its edge rows:
// the same for every box of the width, as zoomed out every box is.
EmptyCellOutlines::SidePixels EmptyCellOutlines::SidesOf(uint32_t boxWidth, const RowPlace& place,
                                                         const Colors& colors) {
    const uint64_t w = boxWidth, h = place.boxHeight;
    return {boxWidth, LinePixel(LeftStep(w, h, place.y), colors),
            LinePixel(RightStep(w, place.y), colors)};
}

// The top or the bottom row of every box across the rectangle, every pixel on the line: the
// top row is the same in every cell row, the bottom one wherever the boxes are as high.
const uint32_t* EmptyCellOutlines::EdgeRow(const RowPlace& place, const Colors& colors) {
    const bool top = place.y == 0;
    std::vector<uint32_t>& row = top ? m_topRow : m_bottomRow;
    if (top ? m_topRowReady : m_bottomRowHeight == place.boxHeight) return row.data();
    const uint64_t h = place.boxHeight;
    for (const CellRun& run : m_runs) {
        const uint64_t w = run.boxWidth;
        for (uint32_t i = run.first; i < run.end; ++i) {
            const uint64_t x = m_boxX[i];
            uint64_t step = TopStep(x);
            if (!top) step = x + 1 == w ? RightStep(w, place.y) : BottomStep(w, h, x);
            row[i] = LinePixel(step, colors);
        }
    }
    if (top) {
        m_topRowReady = true;
    } else {
        m_bottomRowHeight = place.boxHeight;
    }
    return row.data();
}

// Which of the run's columns show the box's left and right sides. A box one pattern pixel wide
// is all right side.
void EmptyCellOutlines::FindSides(CellRun& run) const {
    uint32_t from = run.first;
    uint32_t end = run.end;
    if (run.boxWidth > 1) {
        while (from < end && m_boxX[from] == 0) ++from;
    }
    while (end > from && m_boxX[end - 1] + 1 == run.boxWidth) --end;
    run.insideFirst = from;
    run.insideEnd = end;
}

// A row between: the line's pixels at the box's sides, the inside between them. Zoomed out a
// cell is a few pixels across, too few for a call to fill them.
void EmptyCellOutlines::DrawSideRun(const CellRun& run, const SidePixels& sides,
                                    const Colors& colors, uint32_t* out) {
    for (uint32_t i = run.first; i < run.insideFirst; ++i) out[i] = sides.left;
    if (colors.fillInside) {
        for (uint32_t i = run.insideFirst; i < run.insideEnd; ++i) out[i] = colors.inside;
    }
    for (uint32_t i = run.insideEnd; i < run.end; ++i) out[i] = sides.right;
}
