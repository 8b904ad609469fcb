#pragma once

#include <cstdint>

#include "EditTool.h"
#include "StampPainter.h"

// Region fill: a left-button release over a cell fills the region of cells joined to it by
// their sides that hold its value. A region that holds the value already is left alone. With a
// stamp held, the region takes the stamp's pattern, placed with its middle on the cell clicked.
class RegionFillTool : public EditTool {
public:
    ToolRepaint Release(CTessaryDoc& doc, const ToolInput& input) override;
    void SeedRandom(uint32_t seed) override { m_painter.SeedRandom(seed); }

private:
    void FillWithStamp(CTessaryDoc& doc, const ToolInput& input);

    StampPainter m_painter;
};
