// The map view draws every tileset of the map from its own image, cut with its margin and
// spacing; a tileset whose image does not load draws its tiles as missing and is told of once.
// The palette's tiles follow the cut of the tileset it shows.

#include <QPainter>

#include "TilesetImages.h"
#include "ViewTestSupport.h"

namespace {

constexpr int kSide = 16;  // the fixture's tile side
constexpr uint32_t kMargin = 1;
constexpr uint32_t kSpacing = 2;
// Two tiles across and down with the margin around them and the spacing between them.
constexpr int kCutSide = 2 * int(kMargin) + 2 * kSide + int(kSpacing);

// Every pixel of the image says where it is; the margin and spacing are black.
QImage MakeCutImage() {
    QImage image(kCutSide, kCutSide, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int y = 0; y < kCutSide; ++y)
        for (int x = 0; x < kCutSide; ++x) image.setPixel(x, y, qRgb(x * 5, y * 5, 200));
    return image;
}

// The image pixel that (x, y) of tile (column, row) shows.
QPoint CutPixel(int column, int row, int x, int y) {
    const int step = kSide + int(kSpacing);
    return {int(kMargin) + column * step + x, int(kMargin) + row * step + y};
}

std::optional<std::string> LoadInto(const std::string& file, CBitmap& image) {
    if (image.Load(QString::fromStdString(file)) == CBitmap::LoadResult::Loaded)
        return std::nullopt;
    return "refused " + file;
}

class ViewTilesetsPaint : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        m_cutImage = MakeCutImage();
        m_cutPath = m_dir.filePath(QStringLiteral("cut.png")).toStdString();
        ASSERT_TRUE(m_cutImage.save(QString::fromStdString(m_cutPath), "PNG"));
    }

    MapModel& Model() { return const_cast<MapModel&>(m_doc.Map()); }
    static Tileset CutTileset(const std::string& path, uint32_t firstGid = 0) {
        return Tileset(path, PixelSize{kCutSide, kCutSide},
                       TileCut{kTile, kTile, kMargin, kSpacing}, firstGid);
    }

    QImage m_cutImage;
    std::string m_cutPath;
    TilesetImages m_images{LoadInto};
};

TEST_F(ViewTilesetsPaint, EachTilesetDrawsFromItsOwnImageAndAMissingOneAsMissing) {
    Configure(4, 1);
    // The first tileset's 32 tiles take gids 1 to 32: the cut one starts at 33, a tileset whose
    // image is not there at 37.
    ASSERT_TRUE(Model().AddTileset(CutTileset("cut.png")));
    ASSERT_TRUE(Model().AddTileset(CutTileset("gone.png")));
    ASSERT_EQ(Model().TilesetAt(1).FirstGid(), 33u);
    ASSERT_EQ(Model().TilesetAt(2).FirstGid(), 37u);
    const std::string folder = m_dir.path().toStdString();
    const std::vector<std::string> told = m_images.Follow(m_doc.Map(), folder);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("gone.png"), std::string::npos) << told[0];
    EXPECT_TRUE(m_images.Follow(m_doc.Map(), folder).empty()) << "told once only";
    m_map.DrawTilesetsFrom(&m_images);

    // Cells: tile 9 of the first tileset, tiles 0 and 3 of the cut one, a tile of the missing.
    const int32_t values[] = {9, 32, 35, 36};
    for (uint32_t column = 0; column < 4; ++column)
        ASSERT_TRUE(m_doc.SetCell(column, 0, values[column]));
    const QImage shown = PaintMap(m_map, 4 * kTile, kTile);
    const QImage first = m_tileset.Image();
    for (const QPoint at : {QPoint(0, 0), QPoint(5, 11), QPoint(15, 15)}) {
        EXPECT_EQ(shown.pixel(at), first.pixel(kTile + at.x(), kTile + at.y())) << "first";
        EXPECT_EQ(shown.pixel(kTile + at.x(), at.y()),
                  m_cutImage.pixel(CutPixel(0, 0, at.x(), at.y())))
            << "cut tile 0 at " << at.x() << "," << at.y();
        EXPECT_EQ(shown.pixel(2 * kTile + at.x(), at.y()),
                  m_cutImage.pixel(CutPixel(1, 1, at.x(), at.y())))
            << "cut tile 3 at " << at.x() << "," << at.y();
        EXPECT_EQ(shown.pixel(3 * kTile + at.x(), at.y()), kMagenta) << "missing image";
    }

    // Without the images the other tilesets have no pixels: the first draws as ever.
    m_map.DrawTilesetsFrom(nullptr);
    const QImage alone = PaintMap(m_map, 4 * kTile, kTile);
    EXPECT_EQ(alone.pixel(3, 3), first.pixel(kTile + 3, kTile + 3));
    EXPECT_EQ(alone.pixel(kTile + 3, 3), kMagenta);
}

TEST_F(ViewTilesetsPaint, APaletteOfMarginAndSpacingPicksItsTilesAndNotTheGaps) {
    ASSERT_TRUE(m_tileset.LoadFromFile(QString::fromStdString(m_cutPath)));
    m_palette.ConfigurePalette(&m_tileset, kTile, kTile);
    ASSERT_EQ(m_map.StartMap(m_tileset, kTile, kTile, 2, 1), GridResult::Ok);
    Model().ReplaceTileset(0, CutTileset(m_cutPath));
    ASSERT_EQ(Model().TilesetAt(0).Columns(), 2u);

    struct Case {
        QPoint at;
        bool picks;
        int column, row;
    };
    const Case cases[] = {
        {{0, 0}, false, 0, 0},                               // the margin
        {{int(kMargin) + kTile, 5}, false, 0, 0},            // the spacing
        {{int(kMargin), int(kMargin)}, true, 0, 0},          // tile 0's corner
        {CutPixel(1, 1, kTile - 1, kTile - 1), true, 1, 1},  // tile 3's far corner
        {{kCutSide - 1, kCutSide - 1}, false, 0, 0},         // the far margin
    };
    for (const Case& c : cases) {
        g_tileHeld = 0;
        g_selTileCol = g_selTileRow = -1;
        ReleaseAt(m_palette, c.at.x(), c.at.y());
        EXPECT_EQ(g_tileHeld != 0, c.picks) << c.at.x() << "," << c.at.y();
        if (!c.picks) continue;
        EXPECT_EQ(g_selTileCol, c.column);
        EXPECT_EQ(g_selTileRow, c.row);
    }

    // The tile held, tile 3, is what a click paints: the global id's cell value.
    ReleaseAt(m_palette, CutPixel(1, 1, 0, 0).x(), CutPixel(1, 1, 0, 0).y());
    ASSERT_NE(g_tileHeld, 0);
    m_map.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kTile + 3, 3));
    m_map.WindowProc(WM_LBUTTONUP, 0, MAKELPARAM(kTile + 3, 3));
    EXPECT_EQ(m_doc.Cell(1, 0), 3);
    const QImage shown = PaintMap(m_map, 2 * kTile, kTile);
    EXPECT_EQ(shown.pixel(kTile + 4, 7), m_cutImage.pixel(CutPixel(1, 1, 4, 7)));
}

}  // namespace
