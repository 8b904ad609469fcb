/*
 * Ties each editing tool to its command and its word in the settings through one table, kTools.
 * Read and ToolOf search it by word or command; Write and CommandOf go through Find by kind.
 */
#include "ToolChoice.h"

#include <string_view>

#include "resource.h"

namespace {

struct Tool {
    ToolKind kind;
    unsigned command;
    // Stored between runs: after a rename, a setting saved under the old word reads as click.
    std::string_view name;  // in the settings
};

constexpr Tool kTools[] = {
    {ToolKind::Click, ID_TOOL_CLICK, "click"},
    {ToolKind::Brush, ID_TOOL_BRUSH, "brush"},
    {ToolKind::RectangleFill, ID_TOOL_RECTANGLE_FILL, "rectangle"},
    {ToolKind::RegionFill, ID_TOOL_REGION_FILL, "region"},
    {ToolKind::Select, ID_TOOL_SELECT, "select"},
};

const Tool& Find(ToolKind kind) {
    for (const Tool& tool : kTools) {
        if (tool.kind == kind) return tool;
    }
    // A kind without a row is treated as the first one, so click stays first to agree with Read.
    return kTools[0];
}

}  // namespace

ToolKind ToolChoice::Read(IProfile& profile) {
    const std::string name = profile.GetProfileString(kSection, kEntry, "");
    for (const Tool& tool : kTools) {
        if (tool.name == name) return tool.kind;
    }
    return ToolKind::Click;
}

void ToolChoice::Write(IProfile& profile, ToolKind tool) {
    profile.WriteProfileString(kSection, kEntry, std::string(Find(tool).name));
}

unsigned ToolChoice::CommandOf(ToolKind tool) { return Find(tool).command; }

std::optional<ToolKind> ToolChoice::ToolOf(unsigned command) {
    for (const Tool& tool : kTools) {
        if (tool.command == command) return tool.kind;
    }
    return std::nullopt;
}
