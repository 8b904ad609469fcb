/*
 * Turns left-button presses, moves and releases into edits of the document. Press picks the
 * gesture from the modifier keys; rectangles and regions are handed on to their own tools, while
 * strokes are painted here. A stroke runs from StartStroke through ExtendStroke, which sends each
 * cell on the line to PaintStrokeCell, to EndStroke, which closes the edit that the first movement
 * opened. Positions stay signed throughout, so a stroke may leave the grid and come back.
 */
#include "BrushTool.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "TileStamp.h"

namespace {

// Rounded down, for blocks left of or above the stroke's first one.
int64_t BlockOf(int64_t offset, uint32_t size) {
    // Plain division would round towards zero and put offset -1 into block 0. With size 3, offsets
    // -1 to -3 give block -1 and -4 gives -2.
    return offset >= 0 ? offset / size : -((-offset + size - 1) / size);
}

// The part of the cells from first (inclusive) to end inside the grid; empty when none is.
CellRange InsideGrid(const CTessaryDoc& doc, LineCell first, LineCell end) {
    // Clamped while still signed, since a negative position would wrap when narrowed. In a grid of
    // 10 columns, -2 to 2 becomes 0 to 2, and 12 to 15 becomes the empty 10 to 10.
    const auto clampTo = [](int64_t position, uint32_t count) {
        return static_cast<uint32_t>(std::clamp<int64_t>(position, 0, count));
    };
    return {clampTo(first.column, doc.Columns()), clampTo(end.column, doc.Columns()),
            clampTo(first.row, doc.Rows()), clampTo(end.row, doc.Rows())};
}

}  // namespace

void BrushTool::SeedRandom(uint32_t seed) {
    m_painter.SeedRandom(seed);
    m_rectangle.SeedRandom(seed);
    m_region.SeedRandom(seed);
}

// A Shift+press beside the grid starts nothing: its release is a click.
ToolRepaint BrushTool::Press(CTessaryDoc& doc, const ToolInput& input) {
    if (!IsLeft(input)) return {};
    // Ctrl is tested first, so Ctrl and Shift together fill the region.
    if (input.modifiers & kToolCtrl) {
        m_gesture = Gesture::Region;
        return m_region.Press(doc, input);
    }
    if (input.modifiers & kToolShift) {
        if (!input.cell) return {};
        m_gesture = Gesture::Rectangle;
        return m_rectangle.Press(doc, input);
    }
    // Nothing is written yet: only a move to another cell or the release tells a stroke from a
    // click.
    m_gesture = Gesture::Stroke;
    StartStroke(input);
    return {};
}

ToolRepaint BrushTool::Move(CTessaryDoc& doc, const ToolInput& input) {
    switch (m_gesture) {
        case Gesture::Stroke:
            return ExtendStroke(doc, input);
        case Gesture::Rectangle:
            return m_rectangle.Move(doc, input);
        case Gesture::Region:
        case Gesture::None:
            break;
    }
    return {};
}

ToolRepaint BrushTool::Release(CTessaryDoc& doc, const ToolInput& input) {
    if (!IsLeft(input)) return {};
    // Cleared before any branch returns, so the next press starts afresh.
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    if (gesture == Gesture::Rectangle) return m_rectangle.Release(doc, input);
    if (gesture == Gesture::Region) return m_region.Release(doc, input);
    ToolRepaint repaint;
    // The stretch up to the release position is painted before the edit closes. A stroke that came
    // back to its first cell still counts as moved and does not click.
    if (gesture == Gesture::Stroke && m_strokeMoved) {
        repaint = ExtendStroke(doc, input);
        EndStroke(doc);
    } else if (input.cell && input.stamp != nullptr) {
        m_painter.Click(doc, *input.stamp, input.random, *input.cell);
    } else if (input.cell) {
        WriteCell(doc, *input.cell, input.value);
    }
    return repaint;
}

ToolRepaint BrushTool::Finish(CTessaryDoc& doc) {
    // Does nothing unless a stroke has moved, so it can be called whatever the gesture. A press
    // that has not moved is dropped without its click.
    EndStroke(doc);
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    return gesture == Gesture::Rectangle ? m_rectangle.Finish(doc) : ToolRepaint{};
}

ToolRepaint BrushTool::Abandon(CTessaryDoc& doc) {
    // Cells the stroke has already painted stay, as a step that can be undone.
    EndStroke(doc);
    m_gesture = Gesture::None;
    return m_rectangle.Abandon(doc);
}

void BrushTool::StartStroke(const ToolInput& input) {
    m_strokeMoved = false;
    m_strokeLast = input.pointer;
    m_placedBlocks.clear();
    // The ink and the stamp origin are settled at the press and hold for the whole stroke, even if
    // the stamp held changes.
    m_ink = Ink::Value;
    if (input.stamp == nullptr) return;
    m_ink = input.random ? Ink::RandomTiles : Ink::WholeStamps;
    m_stampOrigin = input.stamp->OriginFor(input.pointer);
    m_painter.Begin(*input.stamp, input.random);
}

// Every cell on the line from the last position to this one; the first cell of the stroke is
// written with its second. Cells beyond the grid are passed over.
ToolRepaint BrushTool::ExtendStroke(CTessaryDoc& doc, const ToolInput& input) {
    const LineCell to = input.pointer;
    if (to == m_strokeLast) return {};
    std::vector<LineCell> cells = CellsOnLine(m_strokeLast, to);
    if (!m_strokeMoved) {
        m_strokeMoved = true;
        // Opened at the first movement only; m_strokeMoved tells EndStroke that there is an edit
        // to close.
        doc.BeginEdit(StrokeKind(input));
    } else {
        // The line includes both ends, and the last stretch wrote this one. Going from column 2 to
        // 4 and then to 6 paints 2, 3, 4 and then 5, 6; in random mode a repeated cell would take
        // a second tile.
        cells.erase(cells.begin());
    }
    ToolRepaint repaint;
    for (const LineCell cell : cells) repaint.Add(PaintStrokeCell(doc, input, cell));
    m_strokeLast = to;
    return repaint;
}

ToolRepaint BrushTool::PaintStrokeCell(CTessaryDoc& doc, const ToolInput& input, LineCell cell) {
    const bool inside =
        cell.column >= 0 && cell.row >= 0 && cell.column < doc.Columns() && cell.row < doc.Rows();
    // Meaningful only when inside is true, as a negative position wraps here.
    const TileCoord inGrid{static_cast<uint32_t>(cell.column), static_cast<uint32_t>(cell.row)};
    if (m_ink == Ink::Value) {
        if (inside) doc.SetCell(inGrid.column, inGrid.row, input.value);
        return {};
    }
    // A stamp let go during the stroke leaves the rest of it writing nothing.
    if (input.stamp == nullptr || input.stamp->IsEmpty()) return {};
    if (m_ink == Ink::RandomTiles) {
        if (inside) m_painter.PaintCell(doc, *input.stamp, m_stampOrigin, inGrid);
        return {};
    }
    // No test of inside here: a cell beside the grid may belong to a block that reaches into it.
    const TileStamp& stamp = *input.stamp;
    // With a stamp 3 columns wide and its origin at column 5, a cell in column 4 has offset -1, so
    // it lies in block -1, whose stamp starts at column 2.
    const std::pair<int64_t, int64_t> block{
        BlockOf(cell.column - m_stampOrigin.column, stamp.Columns()),
        BlockOf(cell.row - m_stampOrigin.row, stamp.Rows())};
    // The insert fails for a block that already has its stamp.
    if (!m_placedBlocks.insert(block).second) return {};
    const LineCell origin{m_stampOrigin.column + block.first * stamp.Columns(),
                          m_stampOrigin.row + block.second * stamp.Rows()};
    doc.WriteStampAt(origin, stamp);
    ToolRepaint repaint;
    repaint.Add(
        InsideGrid(doc, origin, {origin.column + stamp.Columns(), origin.row + stamp.Rows()}));
    return repaint;
}

EditKind BrushTool::StrokeKind(const ToolInput& input) const {
    if (m_ink == Ink::Value) return KindOfWrite(input.value);
    // Random tiles count as Paint, as does a stamp let go before the first movement. The kind also
    // decides whether BeginEdit joins the cell reports into one, which it does not for Paint and
    // Erase.
    if (m_ink == Ink::WholeStamps && input.stamp != nullptr)
        return StampPainter::KindOfWhole(*input.stamp);
    return EditKind::Paint;
}

void BrushTool::EndStroke(CTessaryDoc& doc) {
    // Edits nest by depth in the document, so an EndEdit without its BeginEdit could close an edit
    // begun elsewhere.
    if (m_strokeMoved) doc.EndEdit();
    m_strokeMoved = false;
    m_placedBlocks.clear();
}
