#pragma once

#include <optional>

#include "DraggedRectangle.h"
#include "EditTool.h"

// The select tool: a left-button drag pulls out a rectangle of cells of the active layer,
// outlined while the button is held, and its release makes it the document's selection; with
// Shift held at the press it joins the selection, with Ctrl it leaves it. A click (press and
// release on one cell) with no key clears the selection when it falls outside it, and selects
// only that cell inside it. It writes no cell and keeps no step: selecting is not editing.
class SelectTool : public EditTool {
public:
    ToolRepaint Press(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Move(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Release(CTessaryDoc& doc, const ToolInput& input) override;
    // Applies the rectangle as its outline stands.
    ToolRepaint Finish(CTessaryDoc& doc) override;
    ToolRepaint Abandon(CTessaryDoc& doc) override;
    std::optional<CellRange> Outline() const override { return m_rectangle.Outline(); }

private:
    // The outline taken away and, when asked, the rectangle applied; the selection's bounds
    // before and after are drawn again, as its outline runs along them.
    ToolRepaint End(CTessaryDoc& doc, bool apply);
    void Apply(CellSelection& selection, const CellRange& cells) const;

    DraggedRectangle m_rectangle;
    unsigned m_modifiers = kToolNoModifier;  // at the press
};
