#pragma once

#include "EditTool.h"

// Region fill: a left-button release over a cell fills the region of cells joined to it by
// their sides that hold its value. A region that holds the value already is left alone.
class RegionFillTool : public EditTool {
public:
    ToolRepaint Release(CTessaryDoc& doc, const ToolInput& input) override;
};
