#pragma once

#include <cstdint>

#include "EditTool.h"
#include "StampPainter.h"

// The plain click, the default tool: a left-button release over a cell writes the value into
// that one cell, or places the held stamp with its middle on the cell. A press and the moves
// after it write nothing, and the modifier keys change nothing.
class ClickTool : public EditTool {
public:
    ToolRepaint Release(CTessaryDoc& doc, const ToolInput& input) override;
    void SeedRandom(uint32_t seed) override { m_painter.SeedRandom(seed); }

private:
    StampPainter m_painter;
};
