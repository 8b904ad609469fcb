/*
 * Gives the tools default handlers that write nothing and repaint nothing, and the one-cell write
 * they share.
 */
#include "EditTool.h"

ToolRepaint EditTool::Press(CTessaryDoc& /*doc*/, const ToolInput& /*input*/) { return {}; }

ToolRepaint EditTool::Move(CTessaryDoc& /*doc*/, const ToolInput& /*input*/) { return {}; }

ToolRepaint EditTool::Finish(CTessaryDoc& /*doc*/) { return {}; }

ToolRepaint EditTool::Abandon(CTessaryDoc& /*doc*/) { return {}; }

EditKind EditTool::KindOfWrite(int32_t value) {
    return HoldsTile(value) ? EditKind::Paint : EditKind::Erase;
}

void EditTool::WriteCell(CTessaryDoc& doc, TileCoord cell, int32_t value) {
    // The new value alone picks the kind: one that holds no tile makes an erase.
    doc.BeginEdit(KindOfWrite(value));
    doc.SetCell(cell.column, cell.row, value);
    doc.EndEdit();
}
