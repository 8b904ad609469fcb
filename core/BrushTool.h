#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <utility>

#include "CellLine.h"
#include "EditTool.h"
#include "RectangleFillTool.h"
#include "RegionFillTool.h"
#include "StampPainter.h"

// The brush: a drag with the left button writes every cell the pointer passes, on the line
// between each two positions so that a fast pointer leaves no gaps, one step of the history
// for the stroke. A press and release on one cell is a click. Shift with the press drags out a
// rectangle as the rectangle fill does, Ctrl with it fills the region as the region fill does.
// With a stamp held, the stroke lays whole stamps side by side in a grid of them that starts
// at the first one placed: each block of that grid the pointer passes gets the stamp once. In
// random mode each cell passed takes a tile of the stamp instead.
class BrushTool : public EditTool {
public:
    ToolRepaint Press(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Move(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Release(CTessaryDoc& doc, const ToolInput& input) override;
    ToolRepaint Finish(CTessaryDoc& doc) override;
    ToolRepaint Abandon(CTessaryDoc& doc) override;
    std::optional<CellRange> Outline() const override { return m_rectangle.Outline(); }
    void SeedRandom(uint32_t seed) override;

private:
    // What the press started, until its release.
    enum class Gesture { None, Stroke, Rectangle, Region };
    // What the stroke writes into the cells it passes.
    enum class Ink { Value, WholeStamps, RandomTiles };

    void StartStroke(const ToolInput& input);
    // The stamps placed whole are reported when the stroke ends; where they went is drawn
    // again at once.
    ToolRepaint ExtendStroke(CTessaryDoc& doc, const ToolInput& input);
    ToolRepaint PaintStrokeCell(CTessaryDoc& doc, const ToolInput& input, LineCell cell);
    EditKind StrokeKind(const ToolInput& input) const;
    // Closes the stroke's step; whatever ends the gesture.
    void EndStroke(CTessaryDoc& doc);

    Gesture m_gesture = Gesture::None;
    // A stroke becomes an edit of its own once the pointer reaches a second cell; until then
    // its release is a click.
    bool m_strokeMoved = false;
    LineCell m_strokeLast;
    Ink m_ink = Ink::Value;
    // Where the stroke's first stamp goes, and the blocks of the stamps' grid it placed.
    LineCell m_stampOrigin;
    std::set<std::pair<int64_t, int64_t>> m_placedBlocks;
    RectangleFillTool m_rectangle;
    RegionFillTool m_region;
    StampPainter m_painter;
};
