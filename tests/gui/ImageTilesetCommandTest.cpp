#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <cstdlib>
#include <vector>

#include "CBitmap.h"
#include "CDC.h"
#include "CTileScrollView.h"
#include "CommandTestSupport.h"
#include "FileDialogFilter.h"
#include "MessageText.h"
#include "ModalDriver.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;
using CommandTestSupport::ReadFile;
using CommandTestSupport::WriteFile;
using Icon = IUserDialogs::Icon;

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kHalfGreen = qRgba(0, 255, 0, 128);

const QString kGifFixture =
    QStringLiteral(TESSARY_SOURCE_DIR "/tests/fixtures/tilesets/two-frames-64x32.gif");

// 64 x 32 pixels, two tiles of 32: tile 0 is transparent on its left half and opaque red on its
// right; tile 1 is opaque blue on its left half and half-transparent green on its right.
QImage AlphaTiles() {
    QImage image(64, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb pixel = x < 16   ? qRgba(0, 0, 0, 0)
                               : x < 32 ? kRed
                               : x < 48 ? kBlue
                                        : kHalfGreen;
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

// Noise, so that the pixel data fills most of the file and a cut lands inside it.
QImage NoiseImage() {
    QImage image(64, 32, QImage::Format_RGB32);
    QRandomGenerator random(14);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
    }
    return image;
}

QByteArray Encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return bytes;
}

// Each channel within a few steps, for lossy files and rounded blends.
bool Near(QRgb actual, QRgb expected, int tolerance = 3) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// A straight colour with alpha over an opaque background.
QRgb Over(QRgb pixel, QRgb background) {
    const int alpha = qAlpha(pixel);
    const auto mix = [alpha](int top, int below) {
        return (top * alpha + below * (255 - alpha)) / 255;
    };
    return qRgb(mix(qRed(pixel), qRed(background)), mix(qGreen(pixel), qGreen(background)),
                mix(qBlue(pixel), qBlue(background)));
}

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, QRgb expected,
                                   int tolerance = 3) {
    const QRgb actual = image.pixel(x, y);
    if (Near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                         << actual << ", expected " << expected;
}

class ImageTileset : public CommandTest {
protected:
    // A new map of 4 x 2 cells of 32 x 32 from the image at path.
    void OpenTileset(const QString& path) {
        m_files.Choose(path);
        m_dialogs.Confirm({{IDC_TILE_WIDTH, "32"},
                           {IDC_TILE_HEIGHT, "32"},
                           {IDC_MAP_COLS, "4"},
                           {IDC_MAP_ROWS, "2"}});
        ASSERT_TRUE(Command(ID_OPEN_TILESET));
        ASSERT_TRUE(m_files.AllAnswered() && m_dialogs.AllRun());
    }
    // A BMP map whose first cells hold opaque tiles, shown once, so that what the panes drew
    // before is in their paint buffers.
    void StartShownBmpMap() {
        StartMap(10, 6);
        Doc()->SetCell(0, 0, 3);
        Doc()->SetCell(1, 0, 4);
        Screen(Palette());
        Screen(MapView());
    }
    static QImage Screen(CView* view) {
        return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QRgb Background(CView* view) {
        return view->viewport()->palette().color(view->viewport()->backgroundRole()).rgb();
    }
};

// Transparent pixels show each pane's own background, not what the pane drew there before;
// opaque ones their colour; half-transparent ones a blend.
TEST_F(ImageTileset, PngWithAlphaShowsThePaneBackgroundThroughTransparentPixels) {
    StartShownBmpMap();
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    OpenTileset(WriteFile(m_folder, "alpha.png", Encoded(AlphaTiles(), "PNG")));
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(App().GetTileset()->HasTransparency());
    EXPECT_EQ(Palette()->ImageWidth(), 64);
    Doc()->SetCell(0, 0, 0);
    Doc()->SetCell(1, 0, 1);

    for (CView* view : {static_cast<CView*>(Palette()), static_cast<CView*>(MapView())}) {
        SCOPED_TRACE(view == Palette() ? "palette" : "map");
        const QImage screen = Screen(view);
        const QRgb background = Background(view);
        EXPECT_TRUE(PixelIs(screen, 3, 5, background, 0));
        EXPECT_TRUE(PixelIs(screen, 20, 30, kRed, 0));
        EXPECT_TRUE(PixelIs(screen, 40, 5, kBlue, 0));
        EXPECT_TRUE(PixelIs(screen, 60, 20, Over(kHalfGreen, background)));
    }

    // Printed on white paper through a painter: the paper shows through.
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        CDC dc(&painter, page.rect());
        dc.SetPrinting(true);
        MapView()->OnDraw(&dc);
    }
    EXPECT_TRUE(PixelIs(page, 3, 5, qRgb(255, 255, 255), 0));
    EXPECT_TRUE(PixelIs(page, 20, 30, kRed, 0));
    EXPECT_TRUE(PixelIs(page, 60, 20, Over(kHalfGreen, qRgb(255, 255, 255))));
}

// Zoomed in or out, transparent pixels still show the pane's background: the scaled copy and
// the composed zoomed-out map blend as the plain copy does.
TEST_F(ImageTileset, TransparentPixelsShowTheBackgroundAtEveryZoom) {
    StartShownBmpMap();
    m_user.m_answers.push_back(IUserDialogs::Answer::No);
    OpenTileset(WriteFile(m_folder, "alpha.png", Encoded(AlphaTiles(), "PNG")));
    Doc()->SetCell(0, 0, 0);
    Doc()->SetCell(1, 0, 1);
    for (const int percent : {25, 50, 200, 300}) {
        for (CTileScrollView* view :
             {static_cast<CTileScrollView*>(Palette()), static_cast<CTileScrollView*>(MapView())}) {
            SCOPED_TRACE(testing::Message()
                         << (view == Palette() ? "palette" : "map") << " at " << percent << "%");
            while (view->Zoom().Percent() < percent) view->OnZoomIn();
            while (view->Zoom().Percent() > percent) view->OnZoomOut();
            ASSERT_EQ(view->Zoom().Percent(), percent);
            const QImage screen = Screen(view);
            // The device pixel at the middle of a logical pixel.
            const auto at = [percent](int logical) { return (2 * logical + 1) * percent / 200; };
            const QRgb background = Background(view);
            EXPECT_TRUE(PixelIs(screen, at(4), at(8), background, 0));
            EXPECT_TRUE(PixelIs(screen, at(24), at(24), kRed, 0));
            EXPECT_TRUE(PixelIs(screen, at(40), at(8), kBlue, 0));
            EXPECT_TRUE(PixelIs(screen, at(56), at(20), Over(kHalfGreen, background)));
        }
    }
}

// A PNG whose alpha channel holds only opaque pixels, and a BMP, stay plain opaque pixels.
TEST_F(ImageTileset, OpaqueImagesAreHeldWithoutTransparency) {
    QImage opaque = AlphaTiles();
    opaque.fill(qRgba(9, 99, 199, 255));
    OpenTileset(WriteFile(m_folder, "opaque.png", Encoded(opaque, "PNG")));
    EXPECT_FALSE(App().GetTileset()->HasTransparency());
    EXPECT_EQ(App().GetTileset()->Image().format(), QImage::Format_RGB32);
    EXPECT_TRUE(PixelIs(Screen(Palette()), 10, 10, qRgb(9, 99, 199), 0));
}

// The GIF fixture's first frame is red on its left half and noise on its right; its second is
// green all over.
TEST_F(ImageTileset, GifAndJpegLoadThroughTheCommand) {
    QImage halves(64, 32, QImage::Format_RGB32);
    halves.fill(kRed);
    for (int y = 0; y < 32; ++y) {
        for (int x = 32; x < 64; ++x) halves.setPixel(x, y, kBlue);
    }
    struct Case {
        QString path;
        QRgb left;
        int tolerance;
    };
    const std::vector<Case> cases = {
        {kGifFixture, kRed, 0},
        {WriteFile(m_folder, "halves.jpg", Encoded(halves, "JPG", 100)), kRed, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        OpenTileset(c.path);
        EXPECT_TRUE(Messages().empty());
        ASSERT_TRUE(App().TilesetLoaded());
        EXPECT_EQ(App().GetTileset()->Width(), 64);
        EXPECT_EQ(App().GetTileset()->Height(), 32);
        EXPECT_EQ(MapView()->Columns(), 4u);
        Doc()->SetCell(0, 0, 0);
        EXPECT_TRUE(PixelIs(Screen(Palette()), 8, 8, c.left, c.tolerance));
        EXPECT_TRUE(PixelIs(Screen(MapView()), 8, 8, c.left, c.tolerance));
        Doc()->SetModifiedFlag(false);
    }
}

// A damaged or cut image is refused with its file named, and nothing changes: the tileset,
// both panes, the map and its unsaved changes.
TEST_F(ImageTileset, DamagedImagesAreRefusedWithTheirNameAndChangeNothing) {
    const QByteArray png = Encoded(NoiseImage(), "PNG");
    const QByteArray jpeg = Encoded(NoiseImage(), "JPG", 95);
    const QByteArray gif = ReadFile(kGifFixture);
    ASSERT_FALSE(gif.isEmpty());
    struct Case {
        const char* name;
        QByteArray bytes;
        unsigned reason;
    };
    const std::vector<Case> cases = {
        {"half.png", png.left(png.size() / 2), IDS_IMAGE_DAMAGED},
        {"garbage.png", png.left(8) + QByteArray(300, '\x5a'), IDS_IMAGE_DAMAGED},
        {"cut.jpg", jpeg.left(jpeg.size() * 3 / 5), IDS_IMAGE_TRUNCATED},
        {"cut.gif", gif.left(gif.size() / 2), IDS_IMAGE_TRUNCATED},
    };
    StartShownBmpMap();
    const std::vector<int32_t> cells = Cells();
    const CBitmap* tileset = App().GetTileset();
    const QImage palette = Screen(Palette());
    const QImage map = Screen(MapView());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteFile(m_folder, c.name, c.bytes);
        m_user.m_answers.push_back(IUserDialogs::Answer::No);
        m_files.Choose(path);
        Command(ID_OPEN_TILESET);
        EXPECT_EQ(Messages(), std::vector<std::string>{MessageText::TilesetImageUnreadable(
                                  path.toStdString(), c.reason)});
        EXPECT_TRUE(Said(Messages().front(), Icon::Error));
        EXPECT_EQ(App().GetTileset(), tileset);
        EXPECT_EQ(tileset->Width(), 320);
        EXPECT_EQ(Palette()->ImageWidth(), 320);
        EXPECT_EQ(MapView()->Columns(), 10u);
        EXPECT_EQ(Cells(), cells);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(Screen(Palette()), palette);
        EXPECT_EQ(Screen(MapView()), map);
        m_user.m_messages.clear();
    }
}

// The content decides, never the name: BMP bytes take the BMP checks under any name, other
// images their own decoder.
TEST_F(ImageTileset, TheFileContentNotItsNameChoosesTheDecoder) {
    const QByteArray bmp = ReadFile(m_tileset);
    const QImage bmpPixels(m_tileset);
    OpenTileset(WriteFile(m_folder, "really-a-bmp.png", bmp));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(App().GetTileset()->Image(), bmpPixels.convertToFormat(QImage::Format_RGB32));

    // A BMP cut short gets the BMP refusal, whatever its name.
    m_files.Choose(WriteFile(m_folder, "cut-bmp.png", bmp.left(60)));
    Command(ID_OPEN_TILESET);
    EXPECT_EQ(Messages(), std::vector<std::string>{TextOf(IDS_TILESET_LOAD_FAILED)});
    EXPECT_EQ(App().GetTileset()->Width(), 320);
    m_user.m_messages.clear();

    OpenTileset(WriteFile(m_folder, "really-a-png.bmp", Encoded(AlphaTiles(), "PNG")));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(App().GetTileset()->Width(), 64);
    EXPECT_TRUE(App().GetTileset()->HasTransparency());
}

// Both tileset dialogs: the BMP filter first and chosen, then every image format that loads,
// then all files; the initial name stays "*.bmp".
TEST_F(ImageTileset, TilesetDialogsOfferEveryReadableFormatAfterBmp) {
    OpenTileset(m_tileset);
    const auto& request = m_files.Requests().front();
    EXPECT_EQ(request.initialName, "*.bmp");
    const FileDialogFilter filter(request.filter.toStdString(), request.initialName.toStdString());
    ASSERT_EQ(filter.Entries().size(), 3u);
    EXPECT_EQ(filter.SelectedEntry(), 0u);
    EXPECT_EQ(filter.Entries()[0].name, "BMP Files (*.bmp)");
    EXPECT_EQ(filter.Entries()[0].patterns, std::vector<std::string>{"*.bmp"});

    std::vector<std::string> readable;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        readable.push_back("*." + format.toLower().toStdString());
    std::vector<std::string> offered = filter.Entries()[1].patterns;
    std::sort(readable.begin(), readable.end());
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, readable);
    for (const char* pattern : {"*.png", "*.gif", "*.jpg", "*.jpeg"}) {
        EXPECT_NE(std::find(offered.begin(), offered.end(), pattern), offered.end()) << pattern;
    }
    EXPECT_EQ(filter.Entries()[1].name.rfind(TextOf(IDS_FILTER_IMAGE_FILES) + " (*.", 0), 0u);
    EXPECT_EQ(filter.Entries()[2].name, TextOf(IDS_FILTER_ALL_FILES) + " (*.*)");
    EXPECT_EQ(filter.Entries()[2].patterns, std::vector<std::string>{"*"});
}

// The real dialog shows the filters in that order with BMP chosen, and a PNG picked in it
// becomes the tileset.
TEST_F(ImageTileset, APngPickedInTheRealDialogBecomesTheTileset) {
    const QString png = WriteFile(m_folder, "alpha.png", Encoded(AlphaTiles(), "PNG"));
    const CFileDialog::Responder scripted = CFileDialog::SetResponder(nullptr);
    ModalDriver::Watchdog watchdog;
    QStringList filters;
    QString chosenFilter;
    ModalDriver::WhenShown<QFileDialog>([&](QFileDialog* shown) {
        filters = shown->nameFilters();
        chosenFilter = shown->findChild<QComboBox*>("fileTypeCombo")->currentText();
        auto* edit = shown->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        shown->activateWindow();
        edit->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(ModalDriver::WaitUntil([edit] { return edit->hasFocus(); }));
        edit->setText(png);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    m_dialogs.Confirm({{IDC_TILE_WIDTH, "32"}, {IDC_TILE_HEIGHT, "32"}});
    Command(ID_OPEN_TILESET);
    CFileDialog::SetResponder(scripted);

    ASSERT_EQ(filters.size(), 3);
    EXPECT_EQ(filters[0], "BMP Files (*.bmp) (*.bmp)");
    EXPECT_TRUE(filters[1].startsWith(QTextOf(IDS_FILTER_IMAGE_FILES) + " (*.bmp "));
    EXPECT_TRUE(filters[1].contains("*.png"));
    EXPECT_EQ(chosenFilter, "BMP Files (*.bmp)");
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(App().TilesetLoaded());
    EXPECT_EQ(App().GetTileset()->Width(), 64);
}

}  // namespace
