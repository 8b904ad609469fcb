#pragma once

#include <cstdint>
#include <optional>

#include "CellLine.h"
#include "EditTool.h"
#include "RectangleFillTool.h"
#include "RegionFillTool.h"

// The brush: a drag with the left button writes every cell the pointer passes, on the line
// between each two positions so that a fast pointer leaves no gaps, one step of the history
// for the stroke. A press and release on one cell is a click. Shift with the press drags out a
// rectangle as the rectangle fill does, Ctrl with it fills the region as the region fill does.
class BrushTool : public EditTool {
public:
    ToolRepaint Press(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Move(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Release(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Finish(CTessaryDoc& doc) override;
    ToolRepaint Abandon(CTessaryDoc& doc) override;
    std::optional<CellRange> Outline() const override { return m_rectangle.Outline(); }

private:
    // What the press started, until its release.
    enum class Gesture { None, Stroke, Rectangle, Region };

    void ExtendStroke(CTessaryDoc& doc, LineCell to, int32_t value);
    // Closes the stroke's step; whatever ends the gesture.
    void EndStroke(CTessaryDoc& doc);

    Gesture m_gesture = Gesture::None;
    // A stroke becomes an edit of its own once the pointer reaches a second cell; until then
    // its release is a click.
    bool m_strokeMoved = false;
    LineCell m_strokeLast;
    RectangleFillTool m_rectangle;
    RegionFillTool m_region;
};
