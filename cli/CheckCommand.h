#pragma once

#include <string>
#include <vector>

// check FILE... [--quiet]: reads each map as the editor's open command does.
class CheckCommand {
public:
    static int Run(const std::vector<std::string>& args);

private:
    // Whether the file is sound; reports why not unless quiet.
    static bool CheckFile(const std::string& path, bool quiet);
};
