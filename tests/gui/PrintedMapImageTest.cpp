// The whole map composed into one image for a page that shrinks it.

#include <QImage>
#include <cmath>

#include "PrintedMapImage.h"
#include "ViewTestSupport.h"

namespace {

class MapImage : public ViewFixture {
protected:
    static constexpr QRgb kOutline = 0xff0000ff;

    // A tileset of 8 tiles a row of the given size and a map of columns x rows, empty but for
    // tile 3 in the first cell and tile 5 in the last.
    void MakeMap(int tileWidth, int tileHeight, uint32_t columns, uint32_t rows) {
        m_tileWidth = uint32_t(tileWidth);
        m_tileHeight = uint32_t(tileHeight);
        LoadTileset(MakeTilesetImage(8 * tileWidth, 2 * tileHeight, tileWidth, tileHeight));
        ASSERT_EQ(m_map.StartMap(m_tileset, m_tileWidth, m_tileHeight, columns, rows),
                  GridResult::Ok);
        m_doc.SetCell(0, 0, 3);
        m_doc.SetCell(columns - 1, rows - 1, 5);
    }
    QImage Compose(double scale, int64_t maxPixels = PrintedMapImage::kMaxPixels) {
        MapCellPainter painter;
        return PrintedMapImage::Compose(painter, m_doc.Map(), {m_tileset.Image()}, scale,
                                        maxPixels);
    }
    static int TileAt(const QImage& image, int x, int y) { return qBlue(image.pixel(x, y)) / 7; }

    uint32_t m_tileWidth = 0;
    uint32_t m_tileHeight = 0;
};

// Whole pixels a cell, as many as the scale gives each side: tiles wider than high keep their
// shape, empty cells their dotted outline.
TEST_F(MapImage, CellsGetTheWholePixelsOfThePagesScale) {
    const struct {
        int tileWidth, tileHeight;
        double scale;
        int cellWidth, cellHeight;
    } cases[] = {
        {16, 16, 0.5, 8, 8}, {64, 32, 0.3, 19, 9}, {16, 16, 0.01, 1, 1}, {1, 1, 0.5, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tileWidth << "x" << c.tileHeight << " at " << c.scale);
        MakeMap(c.tileWidth, c.tileHeight, 7, 5);
        const QImage image = Compose(c.scale);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(7 * c.cellWidth, 5 * c.cellHeight));
        EXPECT_EQ(TileAt(image, 0, 0), 3);
        EXPECT_EQ(TileAt(image, image.width() - 1, image.height() - 1), 5);
        EXPECT_EQ(image.pixel(c.cellWidth, 0), kOutline) << "an empty cell's first pixel";
        if (c.cellWidth > 3) {
            EXPECT_EQ(image.pixel(c.cellWidth + 1, c.cellHeight / 2), kWhite) << "its inside";
        }
    }
}

// More cells than the pixels allowed: the cells get fewer pixels, then only every n-th is
// kept; the image stays within the bound and keeps the map's shape and corners.
TEST_F(MapImage, TheImageStaysWithinItsPixels) {
    const struct {
        uint32_t columns, rows;
        int64_t maxPixels;
    } cases[] = {{300, 200, 60000 * 16}, {300, 200, 60000}, {300, 200, 7000}, {1000, 3, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " in " << c.maxPixels);
        MakeMap(16, 16, c.columns, c.rows);
        const QImage image = Compose(0.5, c.maxPixels);
        ASSERT_FALSE(image.isNull());
        EXPECT_LE(int64_t{image.width()} * image.height(), c.maxPixels);
        EXPECT_NEAR(double(image.width()) / image.height(), double(c.columns) / c.rows,
                    double(c.columns) / c.rows * 0.05);
        EXPECT_EQ(TileAt(image, 0, 0), 3);
    }
}

TEST_F(MapImage, NothingToComposeGivesNoImage) {
    MakeMap(16, 16, 4, 4);
    EXPECT_TRUE(Compose(0.0).isNull());
    EXPECT_TRUE(Compose(0.5, 0).isNull());
}

}  // namespace
