#pragma once

#include <optional>

#include "IProfile.h"
#include "ToolKind.h"

// The editing tool chosen last, kept in the settings for the next start; the click tool until
// another was chosen. Each tool is chosen by a command of its own.
class ToolChoice {
public:
    static constexpr const char* kSection = "Settings";
    static constexpr const char* kEntry = "EditingTool";

    // Anything but a tool's name, an unknown one too, reads as the click tool.
    static ToolKind Read(IProfile& profile);
    static void Write(IProfile& profile, ToolKind tool);

    static unsigned CommandOf(ToolKind tool);
    // The tool the command chooses; none for any other command.
    static std::optional<ToolKind> ToolOf(unsigned command);
};
