#include "BrushTool.h"

#include <utility>
#include <vector>

// A Shift+press beside the grid starts nothing: its release is a click.
ToolRepaint BrushTool::Press(CTessaryDoc& doc, const ToolInput& input) {
    if (!IsLeft(input)) return {};
    if (input.modifiers & kToolCtrl) {
        m_gesture = Gesture::Region;
        return m_region.Press(doc, input);
    }
    if (input.modifiers & kToolShift) {
        if (!input.cell) return {};
        m_gesture = Gesture::Rectangle;
        return m_rectangle.Press(doc, input);
    }
    m_gesture = Gesture::Stroke;
    m_strokeMoved = false;
    m_strokeLast = input.pointer;
    return {};
}

ToolRepaint BrushTool::Move(CTessaryDoc& doc, const ToolInput& input) {
    switch (m_gesture) {
        case Gesture::Stroke:
            ExtendStroke(doc, input.pointer, input.value);
            break;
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
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    if (gesture == Gesture::Rectangle) return m_rectangle.Release(doc, input);
    if (gesture == Gesture::Region) return m_region.Release(doc, input);
    if (gesture == Gesture::Stroke && m_strokeMoved) {
        ExtendStroke(doc, input.pointer, input.value);
        EndStroke(doc);
    } else if (input.cell) {
        WriteCell(doc, *input.cell, input.value);
    }
    return {};
}

ToolRepaint BrushTool::Finish(CTessaryDoc& doc) {
    EndStroke(doc);
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    return gesture == Gesture::Rectangle ? m_rectangle.Finish(doc) : ToolRepaint{};
}

ToolRepaint BrushTool::Abandon(CTessaryDoc& doc) {
    EndStroke(doc);
    m_gesture = Gesture::None;
    return m_rectangle.Abandon(doc);
}

// Every cell on the line from the last position to this one; the first cell of the stroke is
// written with its second. Cells beyond the grid are passed over.
void BrushTool::ExtendStroke(CTessaryDoc& doc, LineCell to, int32_t value) {
    if (to == m_strokeLast) return;
    std::vector<LineCell> cells = CellsOnLine(m_strokeLast, to);
    if (!m_strokeMoved) {
        m_strokeMoved = true;
        doc.BeginEdit(KindOfWrite(value));
    } else {
        cells.erase(cells.begin());
    }
    for (const LineCell cell : cells) {
        if (cell.column < 0 || cell.row < 0 || cell.column >= doc.Columns() ||
            cell.row >= doc.Rows()) {
            continue;
        }
        const TileCoord inside{static_cast<uint32_t>(cell.column), static_cast<uint32_t>(cell.row)};
        doc.SetCell(inside.column, inside.row, value);
    }
    m_strokeLast = to;
}

void BrushTool::EndStroke(CTessaryDoc& doc) {
    if (m_strokeMoved) doc.EndEdit();
    m_strokeMoved = false;
}
