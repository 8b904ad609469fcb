#pragma once

#include <cstdint>
#include <optional>

#include "EditTool.h"

// Rectangle fill: a left-button press over a cell anchors a rectangle, the moves pull its
// opposite corner (kept inside the grid) and the release fills it, one step of the history.
// It is outlined while the button is held. A release on the anchor's cell, or one with no press
// over the grid before it, writes its one cell as a click does.
class RectangleFillTool : public EditTool {
public:
    ToolRepaint Press(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Move(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Release(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Finish(CTessaryDoc& doc) override;
    ToolRepaint Abandon(CTessaryDoc& doc) override;
    std::optional<CellRange> Outline() const override;

private:
    ToolRepaint MoveCorner(const CTessaryDoc& doc, LineCell pointer);
    bool Spans() const { return m_anchor && !(m_corner == *m_anchor); }
    // Fills the rectangle when asked, then takes the outline away.
    ToolRepaint End(CTessaryDoc& doc, bool fill, int32_t value);

    std::optional<TileCoord> m_anchor;
    TileCoord m_corner;
    // What the press would write, for a gesture that ends without its release.
    int32_t m_value = kEmptyCell;
};
