/*
 * Checks how the chosen editing tool is kept in a profile and tied to its command. One table takes
 * each listed tool to its kept name and back, and to its command and back; a second test gives
 * Read a missing or unknown name and expects the click tool.
 */
#include "ToolChoice.h"

#include <gtest/gtest.h>

#include "MemoryProfile.h"
#include "resource.h"

namespace {

TEST(ToolChoice, EachToolIsKeptUnderItsNameAndChosenByItsCommand) {
    const struct {
        ToolKind tool;
        unsigned command;
        const char* kept;
    } tools[] = {
        {ToolKind::Click, ID_TOOL_CLICK, "click"},
        {ToolKind::Brush, ID_TOOL_BRUSH, "brush"},
        {ToolKind::RectangleFill, ID_TOOL_RECTANGLE_FILL, "rectangle"},
        {ToolKind::RegionFill, ID_TOOL_REGION_FILL, "region"},
        {ToolKind::Select, ID_TOOL_SELECT, "select"},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.kept);
        // A new profile for each tool keeps an earlier tool's value from hiding a Write that
        // stored nothing.
        MemoryProfile profile;
        ToolChoice::Write(profile, t.tool);
        EXPECT_EQ(profile.m_sections["Settings"]["EditingTool"], t.kept);
        EXPECT_EQ(ToolChoice::Read(profile), t.tool);
        EXPECT_EQ(ToolChoice::CommandOf(t.tool), t.command);
        EXPECT_EQ(ToolChoice::ToolOf(t.command), t.tool);
    }
    // A command that chooses no tool gives no value, unlike Read, which falls back to the click
    // tool.
    EXPECT_EQ(ToolChoice::ToolOf(ID_DELETE_MODE), std::nullopt);
}

// A first start, or a setting this program does not know, gives the plain click.
TEST(ToolChoice, NothingOrAnUnknownNameReadsAsTheClickTool) {
    MemoryProfile profile;
    EXPECT_EQ(ToolChoice::Read(profile), ToolKind::Click);
    // "Brush" shows that kept names are compared with their case.
    for (const char* kept : {"", "Brush", "pencil", "2"}) {
        profile.m_sections["Settings"]["EditingTool"] = kept;
        EXPECT_EQ(ToolChoice::Read(profile), ToolKind::Click) << kept;
    }
}

}  // namespace
