#pragma once

#include <cstdint>
#include <optional>

#include "CTessaryDoc.h"
#include "TileGeometry.h"
#include "ToolInput.h"
#include "ToolRepaint.h"

// An editing tool of the map: it turns one gesture of the mouse (a press, the moves with the
// left button held, the release) into writes to the document, one step of its history for the
// gesture (the select tool changes the document's selection instead). It uses only the
// document's cells, their count, its selection and its edit brackets. Each answer tells where
// the outline the tool shows while a gesture lasts has moved; what the outline is, is asked for
// apart.
class EditTool {
public:
    virtual ~EditTool() = default;

    // A button went down over the map.
    virtual ToolRepaint Press(CTessaryDoc& doc, const ToolInput& input);
    // The pointer moved with the left button held.
    virtual ToolRepaint Move(CTessaryDoc& doc, const ToolInput& input);
    // A button came up over the map, whether or not its press came there before.
    virtual ToolRepaint Release(CTessaryDoc& doc, const ToolInput& input) = 0;
    // The gesture ends with no release over the map: released elsewhere, the map lost the mouse
    // or the keyboard, another tool was chosen. It ends as its release would have left it (a
    // rectangle is filled as its outline stands) and its step is closed.
    virtual ToolRepaint Finish(CTessaryDoc& doc);
    // The gesture is given up before the map is replaced or resized: what it wrote stays and
    // its step is closed, and nothing more is written.
    virtual ToolRepaint Abandon(CTessaryDoc& doc);
    // The cells outlined while the gesture lasts; none by default.
    virtual std::optional<CellRange> Outline() const { return std::nullopt; }
    // Random mode's tiles are chosen from a source seeded at random; a seed makes them the
    // same on every run. Tools that paint no stamp have none.
    virtual void SeedRandom(uint32_t /*seed*/) {}

protected:
    static bool IsLeft(const ToolInput& input) { return input.button == ToolButton::Left; }
    static EditKind KindOfWrite(int32_t value);
    // A click's write into one cell, as a step of its own. The document is marked modified even
    // when the cell held the value already.
    static void WriteCell(CTessaryDoc& doc, TileCoord cell, int32_t value);
};
