#pragma once

#include <optional>
#include <string>

// Reading a map file named on the command line; "-" is standard input.
class InputFile {
public:
    static bool IsStandardInput(const std::string& path) { return path == "-"; }
    // Why the path cannot be read as a map file (missing, a folder, a pipe or device, denied),
    // asked before opening so that a pipe never blocks; nothing when it can.
    static std::optional<std::string> Refusal(const std::string& path);
    // The whole file into bytes; nothing on success, else why not.
    static std::optional<std::string> ReadAll(const std::string& path, std::string& bytes);
};
