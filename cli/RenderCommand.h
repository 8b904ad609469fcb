#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PngMapRenderer;
struct RenderOptions;

// render IN OUT.png --tileset IMAGE --tile-size WxH [--scale S] [--grid] [--force]; a TMX or
// TMJ map without --tileset, --tile-size and --layer is drawn whole, with its own tilesets.
class RenderCommand {
public:
    static constexpr uint32_t kMaxScale = 64;

    static int Run(const std::vector<std::string>& args);

private:
    static int RenderWhole(const std::string& in, const std::string& out,
                           const RenderOptions& options, bool replace);
    static int WritePng(const PngMapRenderer& renderer, const std::string& out, bool replace);
};
