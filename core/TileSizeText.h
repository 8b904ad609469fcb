#pragma once

#include <cstdint>
#include <string_view>

// A tile size written "WxH" (or "WXH"): two whole numbers of at least 1, nothing else around
// them. False, with width and height left alone or half set, for anything else.
bool ParseTileSize(std::string_view text, uint32_t& width, uint32_t& height);
