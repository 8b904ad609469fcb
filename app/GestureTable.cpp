#include "GestureTable.h"

#include "AcceleratorTable.h"
#include "resource.h"

namespace {

using B = GestureButton;
using M = GestureMotion;

}  // namespace

// Written from what the tools do with a ToolInput: every painting tool paints the held stamp
// when one is held, the held tile else.
const std::vector<ToolGestures>& GestureTable::Tools() {
    static const std::vector<ToolGestures> tools = {
        {ID_TOOL_CLICK, {{B::Left, M::Click, kAccelNoModifier, IDS_GESTURE_PAINT_CELL}}},
        {ID_TOOL_BRUSH,
         {
             {B::Left, M::Drag, kAccelNoModifier, IDS_GESTURE_PAINT_STROKE},
             {B::Left, M::Click, kAccelNoModifier, IDS_GESTURE_PAINT_CELL},
             {B::Left, M::Drag, kAccelShift, IDS_GESTURE_FILL_RECTANGLE},
             {B::Left, M::Click, kAccelCtrl, IDS_GESTURE_FILL_REGION},
         }},
        {ID_TOOL_RECTANGLE_FILL,
         {
             {B::Left, M::Drag, kAccelNoModifier, IDS_GESTURE_FILL_RECTANGLE},
             {B::Left, M::Click, kAccelNoModifier, IDS_GESTURE_PAINT_CELL},
         }},
        {ID_TOOL_REGION_FILL, {{B::Left, M::Click, kAccelNoModifier, IDS_GESTURE_FILL_REGION}}},
        {ID_TOOL_SELECT,
         {
             {B::Left, M::Drag, kAccelNoModifier, IDS_GESTURE_SELECT},
             {B::Left, M::Drag, kAccelShift, IDS_GESTURE_SELECT_ADD},
             {B::Left, M::Drag, kAccelCtrl, IDS_GESTURE_SELECT_SUBTRACT},
             {B::Left, M::Click, kAccelNoModifier, IDS_GESTURE_SELECT_CLEAR},
         }},
    };
    return tools;
}

// The palette's plain release picks the tile under it and takes it up or lets it go, whatever
// the tool; only a drag with a tool other than the click tool holds several tiles. Its right
// button takes up a tile or a block with any tool.
const std::vector<Gesture>& GestureTable::Others() {
    static const std::vector<Gesture> others = {
        {B::Left, M::Click, kAccelNoModifier, IDS_GESTURE_PALETTE_PICK},
        {B::Left, M::Drag, kAccelNoModifier, IDS_GESTURE_PALETTE_STAMP},
        {B::Right, M::Click, kAccelNoModifier, IDS_GESTURE_PALETTE_RIGHT_PICK},
        {B::Right, M::Drag, kAccelNoModifier, IDS_GESTURE_PALETTE_RIGHT_STAMP},
        {B::Right, M::Click, kAccelNoModifier, IDS_GESTURE_PICK_TILE},
        {B::Right, M::Drag, kAccelNoModifier, IDS_GESTURE_PICK_REGION},
        {B::Right, M::Click, kAccelNoModifier, IDS_GESTURE_PICK_ERASER},
        {B::Wheel, M::Turn, kAccelNoModifier, IDS_GESTURE_SCROLL},
        {B::Wheel, M::Turn, kAccelCtrl, IDS_GESTURE_ZOOM},
    };
    return others;
}

unsigned GestureTable::TextIndex(const Gesture& gesture) {
    switch (gesture.button) {
        case GestureButton::Left:
            return gesture.motion == GestureMotion::Drag ? 1 : 0;
        case GestureButton::Right:
            return gesture.motion == GestureMotion::Drag ? 3 : 2;
        case GestureButton::Wheel:
            return 4;
    }
    return 0;
}
