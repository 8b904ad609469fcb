#pragma once

#include <string>
#include <vector>

// info FILE [--json]: the map's size, the block a save keeps and the tiles it uses.
class InfoCommand {
public:
    static int Run(const std::vector<std::string>& args);
};
