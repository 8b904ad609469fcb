// The command-line renderer against the editor: the PNG it writes shows what the map view
// draws, pixel for pixel, and its BMP reader gives the pixels the editor's loader gives.

#include <QDir>
#include <QStringList>

#include "BmpImage.h"
#include "CMemoryArchiveStream.h"
#include "PngMapRenderer.h"
#include "TilesetImage.h"
#include "ViewTestSupport.h"

namespace {

using RenderMatchesView = ViewFixture;

constexpr int kTile = 16;  // the fixture's tile size
constexpr QRgb kBlue = 0xff0000ff;

// The map of the document, as the formats hold one.
TileMap MapOf(const CTessaryDoc& doc) { return {doc.Columns(), doc.Rows(), doc.Grid().ToVector()}; }

QImage RenderPng(const TileMap& map, const TilesetImage& tiles, bool grid) {
    CMemoryArchiveStream out;
    std::string error;
    const RenderOptions options{uint32_t(kTile), uint32_t(kTile), 1, grid};
    EXPECT_TRUE(PngMapRenderer(map, tiles, options).Write(out, error)) << error;
    const QByteArray bytes(out.Bytes().data(), int(out.Bytes().size()));
    return QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
}

// Painted cells must match exactly. The view shows an empty cell white with a dotted blue
// outline; the PNG leaves it clear, with the same blue dots when asked for the grid.
void ExpectSameDrawing(const QImage& view, const QImage& png, const CTessaryDoc& doc, bool grid) {
    ASSERT_EQ(png.width(), int(doc.Columns()) * kTile);
    ASSERT_EQ(png.height(), int(doc.Rows()) * kTile);
    int differences = 0;
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            const bool painted = HoldsTile(doc.Cell(uint32_t(x / kTile), uint32_t(y / kTile)));
            const QRgb shown = view.pixel(x, y);
            QRgb expected = shown;
            if (!painted) {
                const bool dot = grid && shown == kBlue;
                expected = dot ? kBlue : 0u;
            }
            if (png.pixel(x, y) != expected && ++differences <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": png " << std::hex
                              << png.pixel(x, y) << ", expected " << expected;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST_F(RenderMatchesView, PaintedCellsMissingTilesAndTheGridLookAsInTheEditor) {
    // 120 x 40: the image ends inside the eighth tile across and the third tile down, so some
    // tiles lie partly outside it and some wholly.
    Configure(7, 4, 120, 40);
    const int32_t tiles[] = {0, 3, 7, 8, 14, 15, 16, 17, 22, 23, 40, 1000, INT32_MAX, -5};
    uint32_t at = 0;
    for (int32_t tile : tiles) {
        m_doc.SetCell(at % 7, at / 7 * 2, tile);  // rows 0 and 2; rows 1 and 3 stay empty
        ++at;
    }
    m_doc.SetCell(6, 3, 9);
    const QImage view = PaintMap(m_map, 7 * kTile, 4 * kTile);
    TilesetImage tileset;
    ASSERT_EQ(tileset.Load(m_dir.filePath(QStringLiteral("tiles.bmp")).toStdString()), "");
    const TileMap map = MapOf(m_doc);
    ExpectSameDrawing(view, RenderPng(map, tileset, true), m_doc, true);
    ExpectSameDrawing(view, RenderPng(map, tileset, false), m_doc, false);
}

QString SuiteDir() { return QStringLiteral(TESSARY_TESTDATA_DIR "/bmpsuite"); }

TEST(BmpImageAgainstTheEditor, GoodSuiteFilesGiveTheEditorsPixels) {
    if (!QDir(SuiteDir()).exists())
        GTEST_SKIP() << "the BMP Suite is not at " << SuiteDir().toStdString();
    // Run-length data and the old 12-byte header are left to the editor's loader.
    const QStringList unsupported = {"pal4rle.bmp", "pal8rle.bmp", "pal8os2.bmp"};
    const QDir folder(SuiteDir() + "/g");
    for (const QString& file : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
        SCOPED_TRACE(file.toStdString());
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadFromFile(folder.filePath(file)));
        BmpImage image;
        const std::string why = image.Load(folder.filePath(file).toStdString());
        if (unsupported.contains(file)) {
            EXPECT_NE(why, "");
            continue;
        }
        ASSERT_EQ(why, "");
        ASSERT_EQ(int(image.Width()), bitmap.Width());
        ASSERT_EQ(int(image.Height()), bitmap.Height());
        int differences = 0;
        for (uint32_t y = 0; y < image.Height(); ++y) {
            for (uint32_t x = 0; x < image.Width(); ++x) {
                differences += image.Pixel(x, y) != bitmap.Image().pixel(int(x), int(y));
            }
        }
        EXPECT_EQ(differences, 0);
    }
}

TEST(BmpImageAgainstTheEditor, EveryBadSuiteFileIsRefused) {
    if (!QDir(SuiteDir()).exists())
        GTEST_SKIP() << "the BMP Suite is not at " << SuiteDir().toStdString();
    const QDir folder(SuiteDir() + "/b");
    for (const QString& file : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
        BmpImage image;
        EXPECT_NE(image.Load(folder.filePath(file).toStdString()), "") << file.toStdString();
    }
    // The questionable ones may load or not; they must never read out of bounds (sanitizers).
    const QDir questionable(SuiteDir() + "/q");
    for (const QString& file : questionable.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
        BmpImage image;
        (void)image.Load(questionable.filePath(file).toStdString());
    }
}

}  // namespace
