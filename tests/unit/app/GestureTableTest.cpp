/*
 * Checks the tables of mouse gestures and keyboard shortcuts against the string table, so that
 * whatever is listed for the user has a text. The tests walk the tables themselves, which means a
 * new row is covered as soon as it is added. The remaining tests fix the names of the button and
 * motion pairs and the order in which modifiers are written.
 */
#include "GestureTable.h"

#include <gtest/gtest.h>

#include <string>

#include "AcceleratorTable.h"
#include "StringTable.h"
#include "ToolChoice.h"
#include "resource.h"

namespace {

// Needed because a loop over the rows cannot notice a tool that has no row at all.
bool HasTool(unsigned command) {
    for (const ToolGestures& tool : GestureTable::Tools()) {
        if (tool.toolCommand == command) return true;
    }
    return false;
}

// All gesture names sit in one string and TextIndex picks the part, so the order of the parts must
// agree with the index.
std::string Named(const Gesture& gesture) {
    return std::string(StringTable::ExtractSubString(StringTable::LoadString(IDS_GESTURE_NAMES),
                                                     GestureTable::TextIndex(gesture)));
}

}  // namespace

// The list of keys is made of these tables alone: each entry must have something to show.
TEST(GestureTable, EveryToolHasGesturesAndEveryEntryHasItsTexts) {
    // The kinds are written out by hand: a new one has to be added here to be checked.
    for (const ToolKind kind :
         {ToolKind::Click, ToolKind::Brush, ToolKind::RectangleFill, ToolKind::RegionFill}) {
        EXPECT_TRUE(HasTool(ToolChoice::CommandOf(kind))) << ToolChoice::CommandOf(kind);
    }
    EXPECT_TRUE(HasTool(ID_TOOL_SELECT));
    for (const ToolGestures& tool : GestureTable::Tools()) {
        EXPECT_FALSE(tool.gestures.empty()) << tool.toolCommand;
        EXPECT_FALSE(StringTable::Tooltip(tool.toolCommand).empty()) << tool.toolCommand;
        for (const Gesture& gesture : tool.gestures) {
            EXPECT_FALSE(StringTable::LoadString(gesture.meaning).empty()) << gesture.meaning;
        }
    }
    for (const Gesture& gesture : GestureTable::Others()) {
        EXPECT_FALSE(StringTable::LoadString(gesture.meaning).empty()) << gesture.meaning;
    }
    // Pointers let one loop run over both tables without copying them.
    for (const auto* keys : {&AcceleratorTable::Entries(), &AcceleratorTable::MapPaneEntries()}) {
        for (const Accelerator& key : *keys) {
            EXPECT_FALSE(StringTable::Prompt(key.command).empty()) << key.command;
            EXPECT_FALSE(StringTable::Tooltip(key.command).empty()) << key.command;
        }
    }
}

TEST(GestureTable, EachButtonAndMotionHasItsOwnName) {
    const struct {
        GestureButton button;
        GestureMotion motion;
        const char* name;
    } cases[] = {
        {GestureButton::Left, GestureMotion::Click, "左键单击"},
        {GestureButton::Left, GestureMotion::Drag, "左键拖动"},
        {GestureButton::Right, GestureMotion::Click, "右键单击"},
        {GestureButton::Right, GestureMotion::Drag, "右键拖动"},
        {GestureButton::Wheel, GestureMotion::Turn, "滚轮"},
    };
    for (const auto& c : cases) {
        // The name is expected to depend on button and motion alone, so the modifier and the
        // meaning get neutral values.
        EXPECT_EQ(Named({c.button, c.motion, kAccelNoModifier, 0}), c.name);
    }
}

// The flags are combined with a bitwise or, so their order in the call is lost and the written
// order is the function's own. The trailing plus lets the key follow directly: "Ctrl+Shift+" and
// "Z".
TEST(AcceleratorTable, ModifiersAreWrittenCtrlShiftAltBeforeTheKey) {
    EXPECT_EQ(AcceleratorTable::ModifierText(kAccelNoModifier), "");
    EXPECT_EQ(AcceleratorTable::ModifierText(kAccelAlt | kAccelShift | kAccelCtrl),
              "Ctrl+Shift+Alt+");
    EXPECT_EQ(AcceleratorTable::Text({AccelKey::Z, kAccelCtrl | kAccelShift, ID_EDIT_REDO}),
              "Ctrl+Shift+Z");
}
