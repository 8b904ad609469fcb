// The compositor against the command-line PNG renderer it is to replace: for the same map and
// tileset, at 1:1 and magnified, the same pixels, whether composed whole or a row at a time.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CMemoryArchiveStream.h"
#include "MapCompositor.h"
#include "MapTestSupport.h"
#include "PngMapRenderer.h"
#include "TilesetImage.h"

namespace {

// The fixture tileset is 256 x 64: in tiles of 24, ten across with pixels to spare, two whole
// rows and a third cut in the middle by the image's edge.
constexpr uint32_t kTile = 24;

// Red in the lowest byte, as the PNG holds its pixels.
std::vector<uint32_t> DecodePng(const std::string& bytes, uint32_t& width, uint32_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint32_t> rgba(std::size_t{image.width} * image.height);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
    width = image.width;
    height = image.height;
    return rgba;
}

uint32_t AsRgba(uint32_t argb) {
    return (argb & 0xff00ff00u) | (argb >> 16 & 0xffu) | (argb & 0xffu) << 16;
}

}  // namespace

TEST(MapCompositorAgainstPng, ThePixelsAreThoseOfThePngRendererAtEveryScale) {
    // Whole tiles, tiles cut by the image's edge, tiles wholly outside it, an empty cell and a
    // value below -1, which counts as empty.
    const std::vector<int32_t> cells = {0, 9, 10, 25, kEmptyCell, 30, INT32_MAX, -7, 1, 29};
    const TileMap tileMap{5, 2, cells};
    TilesetImage tileset;
    ASSERT_EQ(tileset.Load(TESSARY_TILESET_FIXTURES "/tiles-256x64.bmp"), "");
    MapModel map;
    BuildMap(map, 5, 2, kTile, kTile, {cells});
    ASSERT_TRUE(map.AddTileset(Tileset("tiles-256x64.bmp", {256, 64}, {kTile, kTile, 0, 0})));
    const std::vector<PixelBuffer> pixels = {{tileset.Row(0), 256, 64, 256}};

    MapCompositor compositor;
    for (const uint32_t scale : {1u, 2u, 3u}) {
        SCOPED_TRACE(scale);
        CMemoryArchiveStream out;
        std::string error;
        ASSERT_TRUE(
            PngMapRenderer(tileMap, tileset, {kTile, kTile, scale, false}).Write(out, error))
            << error;
        uint32_t width = 0, height = 0;
        const std::vector<uint32_t> png = DecodePng(out.Bytes(), width, height);
        ASSERT_EQ(width, 5 * kTile * scale);
        ASSERT_EQ(height, 2 * kTile * scale);

        const DeviceScale deviceScale{AxisScale(scale, 1), AxisScale(scale, 1)};
        const PixelRows whole = Compose(compositor, map, pixels, WholeMap(map, deviceScale),
                                        deviceScale, PixelAlpha::Straight);
        int differences = 0;
        for (uint32_t y = 0; y < height; ++y) {
            // As a PNG writer composes: one row at a time.
            const PixelRows row = Compose(compositor, map, pixels, {0, y, width, y + 1},
                                          deviceScale, PixelAlpha::Straight);
            ASSERT_EQ(row[0], whole[y]);
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t expected = png[std::size_t{y} * width + x];
                if (AsRgba(whole[y][x]) != expected && ++differences <= 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": "
                                  << AsRgba(whole[y][x]) << ", the PNG has " << expected;
                }
            }
        }
        EXPECT_EQ(differences, 0);
    }
}
