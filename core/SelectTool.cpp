/*
 * Turns a left-button drag into a change of the document's selection. Press keeps the modifiers
 * and anchors the rectangle, Move pulls its corner, and Release, Finish and Abandon meet in End,
 * which applies the rectangle unless abandoned and gathers what must be redrawn.
 */
#include "SelectTool.h"

ToolRepaint SelectTool::Press(CTessaryDoc& /*doc*/, const ToolInput& input) {
    if (!IsLeft(input) || !input.cell) return {};
    m_modifiers = input.modifiers;
    return m_rectangle.Anchor(*input.cell);
}

ToolRepaint SelectTool::Move(CTessaryDoc& doc, const ToolInput& input) {
    return m_rectangle.MoveCorner(doc, input.pointer);
}

ToolRepaint SelectTool::Release(CTessaryDoc& doc, const ToolInput& input) {
    if (!IsLeft(input)) return {};
    ToolRepaint repaint = m_rectangle.MoveCorner(doc, input.pointer);
    repaint.Add(End(doc, true));
    return repaint;
}

ToolRepaint SelectTool::Finish(CTessaryDoc& doc) { return End(doc, true); }

ToolRepaint SelectTool::Abandon(CTessaryDoc& doc) { return End(doc, false); }

ToolRepaint SelectTool::End(CTessaryDoc& doc, bool apply) {
    const std::optional<CellRange> outline = m_rectangle.Outline();
    if (!outline) return {};
    CellSelection& selection = doc.Selection();
    ToolRepaint repaint;
    repaint.Add(selection.Bounds());
    if (apply) Apply(selection, *outline);
    repaint.Add(selection.Bounds());
    // Dropped last, as Apply still asks m_rectangle whether it spans.
    repaint.Add(m_rectangle.Drop());
    return repaint;
}

void SelectTool::Apply(CellSelection& selection, const CellRange& cells) const {
    // The keys are those of the press, so letting go during the drag changes nothing. Ctrl is
    // tested first and wins when both are held.
    if (m_modifiers & kToolCtrl) {
        selection.Subtract(cells);
    } else if (m_modifiers & kToolShift) {
        selection.Add(cells);
    } else if (m_rectangle.Spans() || selection.Contains(cells.firstColumn, cells.firstRow)) {
        selection.Replace(cells);
    } else {
        selection.Clear();
    }
}
