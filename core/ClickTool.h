#pragma once

#include "EditTool.h"

// The plain click, the default tool: a left-button release over a cell writes the value into
// that one cell. A press and the moves after it write nothing, and the modifier keys change
// nothing.
class ClickTool : public EditTool {
public:
    ToolRepaint Release(CTessaryDoc& doc, const ToolInput& input) override;
};
