#include "ClickTool.h"

ToolRepaint ClickTool::Release(CTessaryDoc& doc, const ToolInput& input) {
    if (IsLeft(input) && input.cell) WriteCell(doc, *input.cell, input.value);
    return {};
}
