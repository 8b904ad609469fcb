#pragma once

#include <optional>
#include <string>
#include <vector>

// The options every command-line program answers, --help and --version: read from the
// arguments before the application object needs a display, so that both work without one.
class StandardOptions {
public:
    // What to print on standard output before ending, when an argument is --help or
    // --version (the first of them wins); nothing when the editor is to start.
    static std::optional<std::string> Answer(const std::vector<std::string>& args);

    static std::string HelpText();
    static std::string VersionText();
};
