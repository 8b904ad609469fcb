#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "MapCompositor.h"
#include "MapModel.h"

// Composed pixels row by row, for spelling out what a small map must look like.
using PixelRows = std::vector<std::vector<uint32_t>>;

// The rows in hexadecimal, one line each, so that a failed comparison shows where they differ.
inline std::string Hex(const PixelRows& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (const uint32_t pixel : row) {
            char word[10];
            std::snprintf(word, sizeof word, "%08x ", pixel);
            text += word;
        }
        text += '\n';
    }
    return text;
}

// Composes the rectangle into rows that lie further apart than its width; the pixels between
// them must stay as they were.
inline PixelRows Compose(MapCompositor& compositor, const MapModel& map,
                         const std::vector<PixelBuffer>& tilesets, const WidePixelRect& rect,
                         const DeviceScale& scale = {},
                         PixelAlpha alpha = PixelAlpha::Premultiplied) {
    constexpr uint32_t kUntouched = 0x12345678;
    constexpr std::size_t kGap = 3;
    const auto width = static_cast<std::size_t>(rect.right - rect.left);
    const auto height = static_cast<std::size_t>(rect.bottom - rect.top);
    const std::size_t stride = width + kGap;
    std::vector<uint32_t> pixels(stride * height, kUntouched);
    compositor.Compose(map, tilesets, rect, scale, {pixels.data(), stride, alpha});
    PixelRows rows(height);
    for (std::size_t y = 0; y < height; ++y) {
        const auto begin = pixels.begin() + static_cast<std::ptrdiff_t>(y * stride);
        rows[y].assign(begin, begin + static_cast<std::ptrdiff_t>(width));
        for (std::size_t x = width; x < stride; ++x)
            EXPECT_EQ(pixels[y * stride + x], kUntouched) << "written past row " << y;
    }
    return rows;
}

inline PixelRows Compose(const MapModel& map, const std::vector<PixelBuffer>& tilesets,
                         const WidePixelRect& rect, const DeviceScale& scale = {},
                         PixelAlpha alpha = PixelAlpha::Premultiplied) {
    MapCompositor compositor;
    return Compose(compositor, map, tilesets, rect, scale, alpha);
}

// Rows of 1:1 pixels, each repeated, as zooming in to a whole multiple shows them.
inline PixelRows Magnified(const PixelRows& rows, std::size_t times) {
    PixelRows out;
    for (const auto& row : rows) {
        std::vector<uint32_t> wide;
        for (const uint32_t pixel : row) wide.insert(wide.end(), times, pixel);
        out.insert(out.end(), times, wide);
    }
    return out;
}

// A map of columns x rows cells of the given size, with a layer for each list of values (row by
// row; an empty list leaves the layer's cells empty).
inline void BuildMap(MapModel& map, uint32_t columns, uint32_t rows, uint32_t tileWidth,
                     uint32_t tileHeight, const std::vector<std::vector<int32_t>>& layers) {
    map.SetCellSize(tileWidth, tileHeight);
    ASSERT_TRUE(map.Reset(columns, rows));
    for (std::size_t l = 0; l < layers.size(); ++l) {
        ASSERT_TRUE(map.AddLayer("layer " + std::to_string(l)));
        if (!layers[l].empty()) map.CellsToFill(l) = CellGrid::Of(columns, rows, layers[l]);
    }
}

inline WidePixelRect WholeMap(const MapModel& map, const DeviceScale& scale = {}) {
    const WidePixelSize extent = MapCompositor::DeviceExtent(map, scale);
    return {0, 0, extent.width, extent.height};
}
