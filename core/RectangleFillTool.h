#pragma once

#include <cstdint>
#include <optional>

#include "DraggedRectangle.h"
#include "EditTool.h"
#include "StampPainter.h"
#include "TileStamp.h"

// Rectangle fill: a left-button press over a cell anchors a rectangle, the moves pull its
// opposite corner (kept inside the grid) and the release fills it, one step of the history.
// It is outlined while the button is held. A release on the anchor's cell, or one with no press
// over the grid before it, writes its one cell as a click does. With a stamp held, the
// rectangle takes the stamp repeated from its top left cell.
class RectangleFillTool : public EditTool {
public:
    ToolRepaint Press(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Move(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Release(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Finish(CTessaryDoc& doc) override;
    ToolRepaint Abandon(CTessaryDoc& doc) override;
    std::optional<CellRange> Outline() const override { return m_rectangle.Outline(); }
    void SeedRandom(uint32_t seed) override { m_painter.SeedRandom(seed); }

private:
    // Fills the rectangle when asked, then takes the outline away.
    ToolRepaint End(CTessaryDoc& doc, bool fill, int32_t value);
    void Fill(CTessaryDoc& doc, const CellRange& cells, int32_t value);

    DraggedRectangle m_rectangle;
    // What the press would write, for a gesture that ends without its release: the value, or
    // the stamp held then (a copy, as the held one may change before the gesture ends).
    int32_t m_value = kEmptyCell;
    std::optional<TileStamp> m_stamp;
    bool m_random = false;
    StampPainter m_painter;
};
