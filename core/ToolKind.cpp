/*
 * Maps a ToolKind to a newly made tool that the caller owns.
 */
#include "ToolKind.h"

#include "BrushTool.h"
#include "ClickTool.h"
#include "RectangleFillTool.h"
#include "RegionFillTool.h"
#include "SelectTool.h"

std::unique_ptr<EditTool> MakeEditTool(ToolKind kind) {
    switch (kind) {
        case ToolKind::Brush:
            return std::make_unique<BrushTool>();
        case ToolKind::RectangleFill:
            return std::make_unique<RectangleFillTool>();
        case ToolKind::RegionFill:
            return std::make_unique<RegionFillTool>();
        case ToolKind::Select:
            return std::make_unique<SelectTool>();
        case ToolKind::Click:
            break;
    }
    // Click lands here, and so does a value outside the enumerators, so a tool is returned for
    // either.
    return std::make_unique<ClickTool>();
}
