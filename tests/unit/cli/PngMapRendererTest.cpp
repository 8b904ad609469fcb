// The PNG renderer: size limits, scale, drawing in bands, and a failing output. Its pixels are
// compared with the editor's own drawing in the GUI tests.

#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CMemoryArchiveStream.h"
#include "EmptyCellOutlines.h"
#include "MapCompositor.h"
#include "MessageText.h"
#include "PngMapRenderer.h"

namespace {

// A width and height of 0 stand for a picture that could not be decoded. At checks no bounds, so
// tests assert the size before they read pixels.
struct Decoded {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> rgba;  // red in the lowest byte
    uint32_t At(uint32_t x, uint32_t y) const { return rgba[std::size_t{y} * width + x]; }
};

// Decodes in the two stages of libpng's simplified reader: the first fills in the size, which the
// buffer needs, and the second delivers the pixels. The size is copied to the result only after
// both succeed, so a failure gives the 0 x 0 picture.
Decoded DecodePng(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded out;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
    // Set between the two stages, this makes libpng convert whatever layout the file has to four
    // bytes a pixel, one uint32_t each. The row stride of 0 below means rows without gaps.
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(std::size_t{image.width} * image.height);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return {};
    out.width = image.width;
    out.height = image.height;
    return out;
}

// A 2 x 1 tileset of 2 x 2 tiles, four colours per tile.
TilesetImage SmallTileset() {
    std::vector<uint8_t> b = {'B', 'M'};
    auto put32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto put16 = [&b](uint32_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    put32(14 + 40 + 32);
    put32(0);
    put32(54);
    put32(40);
    put32(4);
    put32(uint32_t(-2));
    put16(1);
    put16(32);
    for (int i = 0; i < 6; ++i) put32(0);
    for (uint32_t p = 0; p < 8; ++p) put32(0x101010u * (p + 1));
    TilesetImage image;
    EXPECT_EQ(image.Decode(b.data(), b.size()), "");
    return image;
}

std::string Render(const TileMap& map, const TilesetImage& tiles, RenderOptions options) {
    CMemoryArchiveStream out;
    std::string error;
    EXPECT_TRUE(PngMapRenderer(map, tiles, options).Write(out, error)) << error;
    return out.Bytes();
}

// Red moved to the lowest byte, as the PNG holds it.
void ToPngOrder(std::vector<uint32_t>& pixels) {
    for (uint32_t& pixel : pixels)
        pixel = (pixel & 0xff00ff00u) | (pixel >> 16 & 0xffu) | (pixel & 0xffu) << 16;
}

// The whole map composed at once, red moved to the lowest byte as the PNG holds it.
std::vector<uint32_t> ComposedAtOnce(const TileMap& cells, const TilesetImage& tiles,
                                     const RenderOptions& options) {
    MapModel map;
    map.SetCellSize(options.tileWidth, options.tileHeight);
    EXPECT_TRUE(map.AddLayer({}) && map.Reset(cells.columns, cells.rows));
    map.CellsToFill(0) = CellGrid::Of(cells.columns, cells.rows, cells.cells);
    const TileCut cut{options.tileWidth, options.tileHeight, 0, 0};
    EXPECT_TRUE(map.AddTileset(Tileset({}, {tiles.Width(), tiles.Height()}, cut, 1)));
    const DeviceScale scale{AxisScale(options.scale, 1), AxisScale(options.scale, 1)};
    const WidePixelSize size = MapCompositor::DeviceExtent(map, scale);
    std::vector<uint32_t> pixels(static_cast<std::size_t>(size.width * size.height));
    MapCompositor().Compose(
        map, {tiles.Pixels()}, {0, 0, size.width, size.height}, scale,
        {pixels.data(), static_cast<std::size_t>(size.width), PixelAlpha::Straight});
    ToPngOrder(pixels);
    return pixels;
}

// Takes 100 bytes in total, then answers as a full disk would. A write that does not fit is
// refused whole and uses up none of the remaining room.
class FailingStream : public IArchiveStream {
public:
    int Write(const char*, std::size_t size) override {
        if (m_left < size) return ENOSPC;
        m_left -= size;
        return 0;
    }

private:
    std::size_t m_left = 100;
};

}  // namespace

TEST(PngMapRenderer, RefusesAnImageBeyondWhatPngAllowsOnEitherSide) {
    const TilesetImage tiles = SmallTileset();
    const uint64_t most = PngMapRenderer::kMaxPngSide;
    const struct {
        uint32_t columns, rows, tileWidth, tileHeight, scale;
        bool refused;
    } cases[] = {
        {uint32_t(most), 1, 1, 1, 1, false},
        {uint32_t(most), 1, 2, 1, 1, true},
        {1, 1 << 25, 1, 1, 64, true},
        {1, (1 << 25) - 1, 1, 1, 64, false},
        {1, 1, 0xffffffffu, 1, 1, true},
        {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 64, true},
    };
    for (const auto& c : cases) {
        const TileMap map{c.columns, c.rows, {}};
        const PngMapRenderer renderer(map, tiles, {c.tileWidth, c.tileHeight, c.scale, false});
        const auto refusal = renderer.Refusal();
        EXPECT_EQ(refusal.has_value(), c.refused) << c.columns << " x " << c.rows;
        if (refusal) {
            EXPECT_EQ(*refusal, MessageText::CliPngTooLarge(renderer.ImageWidth(),
                                                            renderer.ImageHeight(), most));
        }
    }
}

TEST(PngMapRendererTest, ScaleMagnifiesEveryPixelOfTheDrawing) {
    const TilesetImage tiles = SmallTileset();
    // A tile, an empty cell, a tile past the image, and a huge tile number.
    const TileMap map{2, 2, {1, kEmptyCell, 7, INT32_MAX}};
    const Decoded one = DecodePng(Render(map, tiles, {2, 2, 1, true}));
    const Decoded three = DecodePng(Render(map, tiles, {2, 2, 3, true}));
    ASSERT_EQ(one.width, 4u);
    ASSERT_EQ(three.width, 12u);
    ASSERT_EQ(three.height, 12u);
    for (uint32_t y = 0; y < three.height; ++y) {
        for (uint32_t x = 0; x < three.width; ++x) {
            ASSERT_EQ(three.At(x, y), one.At(x / 3, y / 3)) << x << "," << y;
        }
    }
    EXPECT_EQ(one.At(0, 0), 0xff303030u);  // tile 1 starts at the image's third column
    EXPECT_EQ(one.At(0, 2), 0xffff00ffu);  // missing tiles are magenta
    EXPECT_EQ(one.At(3, 3), 0xffff00ffu);
}

TEST(PngMapRendererTest, ImagesDrawnInBandsOfRowsAreTheMapComposedAtOnce) {
    // The renderer composes about 32768 pixels at a time: these maps take several bands of map
    // rows (the last one shorter), cells taller than a band, and rows wider than one.
    const TilesetImage tiles = SmallTileset();
    const struct {
        uint32_t columns, rows;
        RenderOptions options;
    } cases[] = {
        {40, 450, {2, 2, 1, false}},
        {20, 3, {2, 300, 3, false}},
        {20000, 2, {2, 2, 1, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        // Tiles, tiles missing from the image, empty cells, and from row 400 on a value that
        // needs 4 bytes a cell.
        TileMap map{c.columns, c.rows, {}};
        for (uint32_t y = 0; y < c.rows; ++y) {
            for (uint32_t x = 0; x < c.columns; ++x)
                map.cells.push_back(y >= 400 && x == 7 ? 40000 : int32_t((x + 3 * y) % 5) - 1);
        }
        const Decoded png = DecodePng(Render(map, tiles, c.options));
        EXPECT_EQ(png.rgba, ComposedAtOnce(map, tiles, c.options));
    }
}

// A whole map's rows are composed a band at a time straight from the map: the picture is the
// one composed at once, the empty cells' outline (of cells no shown layer paints) drawn over it
// as the view draws it at 100 % and enlarged.
TEST(PngMapRendererTest, AWholeMapDrawnInBandsIsItsLayersComposedAtOnce) {
    const TilesetImage tiles = SmallTileset();
    const struct {
        uint32_t columns, rows, scale;
    } cases[] = {{30, 700, 1}, {9, 300, 3}, {20000, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " at " << c.scale);
        MapModel map;
        map.SetCellSize(2, 3);
        ASSERT_TRUE(map.AddLayer("under") && map.AddLayer("half") && map.AddLayer("hidden"));
        ASSERT_TRUE(map.Reset(c.columns, c.rows));
        for (uint32_t y = 0; y < c.rows; ++y) {
            for (uint32_t x = 0; x < c.columns; ++x) {
                map.SetCell(0, x, y, int32_t((x + 2 * y) % 4) - 1);
                map.SetCell(1, x, y, (x * y) % 3 == 0 ? 1 : kEmptyCell,
                            x % 2 == 0 ? kFlipHorizontal : kNoFlips);
                map.SetCell(2, x, y, 0);
            }
        }
        map.SetLayerOpacity(1, 0.5);
        map.SetLayerVisible(2, false);
        // The second tileset's image is missing: its tiles are magenta.
        const TileCut cut{2, 3, 0, 0};
        ASSERT_TRUE(map.AddTileset(Tileset({}, {tiles.Width(), tiles.Height()}, cut, 1)));
        ASSERT_TRUE(map.AddTileset(Tileset("gone.png", {4, 4}, cut, 3)));
        const std::vector<PixelBuffer> pixels = {tiles.Pixels(), {}};

        RenderOptions options;
        options.scale = c.scale;
        options.grid = true;
        CMemoryArchiveStream out;
        std::string error;
        ASSERT_TRUE(PngMapRenderer(map, pixels, options).Write(out, error)) << error;
        const Decoded png = DecodePng(out.Bytes());

        const DeviceScale scale{AxisScale(c.scale, 1), AxisScale(c.scale, 1)};
        const WidePixelSize size = MapCompositor::DeviceExtent(map, scale);
        std::vector<uint32_t> expected(static_cast<std::size_t>(size.width * size.height));
        const WidePixelRect whole{0, 0, size.width, size.height};
        const PixelTarget target{expected.data(), static_cast<std::size_t>(size.width),
                                 PixelAlpha::Straight};
        MapCompositor().Compose(map, pixels, whole, scale, target);
        EmptyCellOutlines().Draw(map, whole, scale, target, {0xff0000ff, 0, 0, false}, c.scale);
        ToPngOrder(expected);
        ASSERT_EQ(png.width, size.width);
        EXPECT_EQ(png.rgba, expected);
    }
}

TEST(PngMapRendererTest, AFailingOutputIsReportedWithItsCause) {
    const TilesetImage tiles = SmallTileset();
    const TileMap map{64, 64, std::vector<int32_t>(64 * 64, 0)};
    FailingStream out;
    std::string error;
    EXPECT_FALSE(PngMapRenderer(map, tiles, {2, 2, 4, false}).Write(out, error));
    EXPECT_EQ(error, MessageText::CliIoFailed(ENOSPC));
}

TEST(PngMapRendererTest, ATilesetWithAlphaIsWrittenWithItsAlphaStraight) {
    TilesetImage tiles;
    ASSERT_EQ(tiles.Load(TESSARY_TILESET_FIXTURES "/alpha-2x2.png"), "");
    const Decoded png = DecodePng(Render(TileMap{1, 1, {0}}, tiles, {2, 2, 1, false}));
    ASSERT_EQ(png.width, 2u);
    EXPECT_EQ(png.At(0, 0), 0xff0000ffu);
    EXPECT_EQ(png.At(1, 0), 0x8000ff00u);
    EXPECT_EQ(png.At(0, 1), 0u);
    // 200, 100, 50 at 64 come back from their premultiplied bytes 50, 25, 13.
    EXPECT_EQ(png.At(1, 1), 0x403464c7u);
}
