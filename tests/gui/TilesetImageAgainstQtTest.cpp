// The companion's display-free tileset reader against the editor's loader, which decodes
// through Qt: for the same file, the same size and the same premultiplied pixels, or a refusal
// by both. Real third-party images (the BMP Suite and its reference renderings) and our own
// small fixtures.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QStringList>
#include <string>

#include "BmpImage.h"
#include "CBitmap.h"
#include "TilesetImage.h"

namespace {

QString SuiteDir() { return QStringLiteral(TESSARY_TESTDATA_DIR "/bmpsuite"); }
QString FixtureDir() { return QStringLiteral(TESSARY_SOURCE_DIR "/tests/fixtures/tilesets"); }

// How many pixels differ from those the editor holds, which are RGB32 (opaque) or premultiplied
// ARGB32; the first few are reported.
int PixelsDifferingFromTheEditors(const TilesetImage& image, const CBitmap& bitmap) {
    const QImage editor = bitmap.Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int differences = 0;
    for (uint32_t y = 0; y < image.Height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(editor.constScanLine(int(y)));
        for (uint32_t x = 0; x < image.Width(); ++x) {
            if (image.Pixel(x, y) != line[x] && ++differences <= 3) {
                ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": " << image.Pixel(x, y)
                              << ", the editor has " << line[x];
            }
        }
    }
    return differences;
}

void ExpectTheEditorsPixels(const QString& path) {
    SCOPED_TRACE(path.toStdString());
    CBitmap bitmap;
    TilesetImage image;
    const bool editorLoads = bitmap.LoadFromFile(path);
    const std::string why = image.Load(path.toStdString());
    ASSERT_EQ(why.empty(), editorLoads) << why;
    if (!editorLoads) return;
    ASSERT_EQ(int(image.Width()), bitmap.Width());
    ASSERT_EQ(int(image.Height()), bitmap.Height());
    EXPECT_EQ(PixelsDifferingFromTheEditors(image, bitmap), 0);
}

TEST(TilesetImageAgainstTheEditor, OurFixturesOfEveryTypeGiveTheEditorsPixels) {
    const QDir folder(FixtureDir());
    const QStringList files = folder.entryList({"*.png", "*.gif", "*.jpg", "*.bmp"}, QDir::Files);
    ASSERT_GE(files.size(), 14);
    for (const QString& file : files) ExpectTheEditorsPixels(folder.filePath(file));
}

TEST(TilesetImageAgainstTheEditor, TheBmpSuitesReferenceRenderingsGiveTheEditorsPixels) {
    const QDir folder(SuiteDir() + "/html");
    if (!folder.exists()) GTEST_SKIP() << "the BMP Suite is not at " << SuiteDir().toStdString();
    for (const QString& file : folder.entryList({"*.png", "*.jpg", "*.gif"}, QDir::Files)) {
        ExpectTheEditorsPixels(folder.filePath(file));
    }
}

// BMP files go through the BMP reader as before: byte for byte its pixels, and its refusals.
TEST(TilesetImageAgainstTheEditor, BmpFilesGiveTheBmpReadersPixels) {
    if (!QDir(SuiteDir()).exists())
        GTEST_SKIP() << "the BMP Suite is not at " << SuiteDir().toStdString();
    for (const char* kind : {"g", "q", "b"}) {
        const QDir folder(SuiteDir() + "/" + QString::fromLatin1(kind));
        for (const QString& file : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
            SCOPED_TRACE(file.toStdString());
            const std::string path = folder.filePath(file).toStdString();
            BmpImage bmp;
            TilesetImage image;
            const std::string why = bmp.Load(path);
            ASSERT_EQ(image.Load(path), why);
            if (!why.empty()) continue;
            ASSERT_EQ(image.Width(), bmp.Width());
            ASSERT_EQ(image.Height(), bmp.Height());
            int differences = 0;
            for (uint32_t y = 0; y < bmp.Height(); ++y) {
                for (uint32_t x = 0; x < bmp.Width(); ++x) {
                    differences += image.Pixel(x, y) != bmp.Pixel(x, y);
                }
            }
            EXPECT_EQ(differences, 0);
        }
    }
}

}  // namespace
