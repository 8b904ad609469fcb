#pragma once

#include <cstdint>
#include <string>
#include <vector>

// render IN OUT.png --tileset IMAGE --tile-size WxH [--scale S] [--grid] [--force]
class RenderCommand {
public:
    static constexpr uint32_t kMaxScale = 64;

    static int Run(const std::vector<std::string>& args);
};
