/*
 * Edits on a left release, through the painter or EditTool's WriteCell, and reports no outline to
 * repaint.
 */
#include "ClickTool.h"

ToolRepaint ClickTool::Release(CTessaryDoc& doc, const ToolInput& input) {
    if (!IsLeft(input) || !input.cell) return {};
    if (input.stamp != nullptr) {
        m_painter.Click(doc, *input.stamp, input.random, *input.cell);
    } else {
        WriteCell(doc, *input.cell, input.value);
    }
    return {};
}
