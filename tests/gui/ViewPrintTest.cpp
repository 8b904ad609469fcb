// Printing and previewing the map: one page, drawn by the same routine as the screen.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <functional>

#include "CAppPrinter.h"
#include "CPreviewView.h"
#include "CPrintInfo.h"
#include "ModalDriver.h"
#include "ViewTestSupport.h"
#include "resource.h"

namespace {

class ViewPrint : public ViewFixture {
protected:
    static constexpr int kDpi = 600;

    void SetUp() override {
        ViewFixture::SetUp();
        Configure(4, 3);
        m_doc.SetCell(0, 0, 3);
        g_tileHeld = 1;
        MoveTo(m_map, 40, 20);
        m_pdf = m_dir.filePath(QStringLiteral("map.pdf"));
        CAppPrinter::Instance().SetOutputFileName(m_pdf);
        m_defaultResolution = Printer().resolution();
        Printer().setResolution(kDpi);
    }
    void TearDown() override {
        Printer().setResolution(m_defaultResolution);
        CAppPrinter::Instance().SetOutputFileName(QString());
        ViewFixture::TearDown();
    }
    static QPrinter& Printer() { return CAppPrinter::Instance().Printer(); }

    // The PDF's first page as pixels at the given resolution, or only its top-left corner of
    // the given size; empty when poppler's converter is not installed.
    QImage RenderFirstPage(int dpi = 96, QSize corner = QSize()) {
        return RenderFirstPage(m_pdf, dpi, corner);
    }
    QImage RenderFirstPage(const QString& pdf, int dpi = 96, QSize corner = QSize()) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (tool.isEmpty()) return QImage();
        const QString stem = m_dir.filePath(QStringLiteral("page"));
        QStringList arguments{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                              QStringLiteral("-singlefile")};
        if (corner.isValid()) {
            arguments << QStringLiteral("-W") << QString::number(corner.width())
                      << QStringLiteral("-H") << QString::number(corner.height());
        }
        const int rc = QProcess::execute(tool, arguments << pdf << stem);
        return rc == 0 ? QImage(stem + QStringLiteral(".png")) : QImage();
    }

    // The printed page as the print routine draws it, into an image of the printable area at
    // the printer's resolution.
    QImage RenderPrintedPage() {
        QImage page(Printer().width(), Printer().height(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        CPrintInfo info;
        m_map.RenderPages(painter, page.size(), info, [] {});
        return page;
    }

    static int CountPixels(const QImage& image, bool (*test)(QRgb)) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
        }
        return count;
    }
    // The smallest rectangle that holds every pixel that passes the test.
    static QRect BoundsOf(const QImage& image, const std::function<bool(QRgb)>& test) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (test(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }
    static bool IsOutlineBlue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80; }
    static bool IsHoverRed(QRgb p) { return qRed(p) > 200 && qBlue(p) < 80 && qGreen(p) < 80; }

    QString m_pdf;
    int m_defaultResolution = 0;
};

int PageObjects(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

TEST_F(ViewPrint, DirectPrintToAFileWritesOnePageWithTheMap) {
    ASSERT_TRUE(m_map.DispatchCommand(ID_FILE_PRINT_DIRECT));
    QFile file(m_pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(PageObjects(bytes), 1);
    EXPECT_TRUE(m_user.m_messages.empty());
    // At the printer's resolution the map lands at the corner of the printable area, one
    // device pixel per map pixel: 4 x 3 cells of 16 pixels.
    const QImage page = RenderFirstPage(kDpi, QSize(800, 800));
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed; the page was not looked at";
    const QRect printable = Printer().pageLayout().paintRectPixels(kDpi);
    const QRect drawn = BoundsOf(page, [](QRgb p) { return qGray(p) < 250; });
    EXPECT_NEAR(drawn.left(), printable.left(), 1);
    EXPECT_NEAR(drawn.top(), printable.top(), 1);
    EXPECT_NEAR(drawn.width(), 4 * kTile, 1);
    EXPECT_NEAR(drawn.height(), 3 * kTile, 1);
    // The dotted blue outlines of the empty cells and the red dashed hover outline.
    EXPECT_GT(CountPixels(page, IsOutlineBlue), 200);
    EXPECT_GT(CountPixels(page, IsHoverRed), 20);
}

TEST_F(ViewPrint, ThePrinterWorksAtItsOwnResolutionNotTheScreens) {
    EXPECT_GT(m_defaultResolution, QPrinter(QPrinter::ScreenResolution).resolution());
}

TEST_F(ViewPrint, PrintCommandAsksThroughThePrintDialog) {
    ModalDriver::Watchdog watchdog;
    bool asked = false;
    ModalDriver::WhenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        asked = true;
        dialog->accept();
    });
    ASSERT_TRUE(m_map.DispatchCommand(ID_FILE_PRINT));
    EXPECT_TRUE(asked);
    QFile file(m_pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(PageObjects(file.readAll()), 1);
}

TEST_F(ViewPrint, CancelledPrintDialogPrintsNothing) {
    ModalDriver::Watchdog watchdog;
    ModalDriver::WhenShown<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
    m_map.DispatchCommand(ID_FILE_PRINT);
    EXPECT_FALSE(QFile::exists(m_pdf));
    EXPECT_TRUE(m_user.m_messages.empty());
}

TEST_F(ViewPrint, PreviewOutsideAMainWindowSaysItCannotStart) {
    m_map.DispatchCommand(ID_FILE_PRINT_PREVIEW);
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].text, "Failed to start print preview.");
    EXPECT_FALSE(QFile::exists(m_pdf));
}

// A view of three pages, each page filled with a shade of its own.
class ThreePageView : public CView {
public:
    void OnDraw(CDC* /*pDC*/) override {}
    int m_pagesDrawn = 0;

protected:
    void OnPrint(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) override { ++m_pagesDrawn; }
};

TEST(PreviewPages, NextAndPrevFollowThePageCountAndTheKeys) {
    ThreePageView view;
    CPrintInfo info;
    info.SetMaxPage(3);
    CPreviewView preview(view, CAppPrinter::Instance().Printer(), info);
    preview.resize(600, 500);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_EQ(preview.PageCount(), 3);
    EXPECT_GE(view.m_pagesDrawn, 3);
    QPushButton* next = preview.ButtonOf(CPreviewView::Button::NextPage);
    QPushButton* prev = preview.ButtonOf(CPreviewView::Button::PrevPage);
    const struct {
        const char* step;
        std::function<void()> act;
        int page;
    } steps[] = {
        {"start", [] {}, 1},
        {"Next Page", [&] { next->click(); }, 2},
        {"Page Down", [&] { QTest::keyClick(preview.PageArea(), Qt::Key_PageDown); }, 3},
        {"Page Down on the last page",
         [&] { QTest::keyClick(preview.PageArea(), Qt::Key_PageDown); }, 3},
        {"Page Up", [&] { QTest::keyClick(preview.PageArea(), Qt::Key_PageUp); }, 2},
        {"Prev Page", [&] { prev->click(); }, 1},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(preview.CurrentPage(), s.page) << s.step;
        EXPECT_EQ(next->isEnabled(), s.page < 3) << s.step;
        EXPECT_EQ(prev->isEnabled(), s.page > 1) << s.step;
    }
}

// Qt's warnings while a test runs, such as the page setup dialog's refusal of a PDF printer.
class QtWarnings {
public:
    QtWarnings() { s_lines.clear(), m_previous = qInstallMessageHandler(&Collect); }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    static const QStringList& Lines() { return s_lines; }

private:
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& text) {
        s_lines.append(text);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

// The setup dialog's choices: output to this PDF file, and the orientation in its properties.
void ChooseInSetup(QPrintDialog* dialog, const QString& pdf, bool landscape) {
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    const int pdfEntry = printers->findText(QStringLiteral("Print to File (PDF)"));
    ASSERT_GE(pdfEntry, 0);
    printers->setCurrentIndex(pdfEntry);
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(fileName, nullptr);
    fileName->setText(pdf);
    ModalDriver::WhenShown<QDialog>([landscape](QDialog* properties) {
        const QString button = landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
        auto* orientation = properties->findChild<QRadioButton*>(button);
        if (orientation != nullptr) orientation->click();
        properties->accept();
    });
    auto* properties = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_NE(properties, nullptr);
    properties->click();
}

QStringList VisibleButtonTexts(const QDialog* dialog) {
    QStringList texts;
    if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : box->buttons()) {
            if (button->isVisibleTo(box)) texts << button->text();
        }
    }
    return texts;
}

class PrintSetup : public ViewPrint {
protected:
    void TearDown() override {
        CAppPrinter::Instance().Printer().setPageOrientation(QPageLayout::Portrait);
        ViewPrint::TearDown();
    }
};

TEST_F(PrintSetup, ChoiceOfFileAndOrientationHoldsForTheNextPrints) {
    ModalDriver::Watchdog watchdog;
    QtWarnings warnings;
    const QString chosen = m_dir.filePath(QStringLiteral("chosen.pdf"));
    QString title;
    QStringList buttons;
    ModalDriver::WhenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        title = dialog->windowTitle();
        buttons = VisibleButtonTexts(dialog);
        ChooseInSetup(dialog, chosen, true);
        dialog->accept();
    });
    EXPECT_TRUE(CAppPrinter::Instance().DoPrintSetup(&m_map));
    EXPECT_EQ(title, QStringLiteral("Print Setup"));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    for (const QString& line : QtWarnings::Lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("non-native printers"))) << line.toStdString();
    }

    ASSERT_TRUE(m_map.DispatchCommand(ID_FILE_PRINT_DIRECT));
    EXPECT_FALSE(QFile::exists(m_pdf));
    ASSERT_TRUE(QFile::exists(chosen));
    const QImage page = RenderFirstPage(chosen);
    if (!page.isNull()) {
        EXPECT_GT(page.width(), page.height()) << "landscape paper";
    }
    QFile::remove(chosen);

    // The print dialog opens on the same choice, and printing from it keeps to it.
    QString offered;
    ModalDriver::WhenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        if (auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            offered = fileName->text();
        dialog->accept();
    });
    ASSERT_TRUE(m_map.DispatchCommand(ID_FILE_PRINT));
    EXPECT_EQ(offered, chosen);
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(CAppPrinter::Instance().Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(PrintSetup, CancelledSetupKeepsThePrinterAsItWas) {
    ModalDriver::Watchdog watchdog;
    ModalDriver::WhenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        ChooseInSetup(dialog, m_dir.filePath(QStringLiteral("other.pdf")), true);
        dialog->reject();
    });
    EXPECT_FALSE(CAppPrinter::Instance().DoPrintSetup(&m_map));
    EXPECT_EQ(CAppPrinter::Instance().Printer().outputFileName(), m_pdf);
    EXPECT_EQ(CAppPrinter::Instance().Printer().pageLayout().orientation(), QPageLayout::Portrait);
}

// A map wider and taller than the page is scaled down to fit, never cut: the first and the
// last cell's tiles are both on the page, at one scale across and down. At a tenth of their
// size the outlines, one map pixel wide, still show.
TEST_F(ViewPrint, MapLargerThanThePageIsScaledDownWholeOntoIt) {
    constexpr int kBigTile = 128, kColumns = 50, kRows = 40;
    Printer().setResolution(75);
    LoadTileset(MakeTilesetImage(1024, 256, kBigTile, kBigTile));
    ASSERT_EQ(m_map.StartMap(m_tileset, kBigTile, kBigTile, kColumns, kRows), GridResult::Ok);
    m_doc.SetCell(0, 0, 3);
    m_doc.SetCell(kColumns - 1, kRows - 1, 5);
    const QImage page = RenderPrintedPage();
    ASSERT_LT(page.width(), kColumns * kBigTile);
    ASSERT_LT(page.height(), kRows * kBigTile);

    const double scale = std::min(double(page.width()) / (kColumns * kBigTile),
                                  double(page.height()) / (kRows * kBigTile));
    const int right = int(kColumns * kBigTile * scale);
    const int bottom = int(kRows * kBigTile * scale);
    const auto tileAt = [&](int x, int y) { return qBlue(page.pixel(x, y)) / 7; };
    EXPECT_EQ(tileAt(2, 2), 3) << "the first cell's tile at the page corner";
    EXPECT_EQ(tileAt(right - 3, bottom - 3), 5) << "the last cell's tile, scaled alike";
    EXPECT_GE(right, page.width() - 1) << "the tighter side is filled";
    for (int x = 0; x < page.width(); ++x) {
        ASSERT_EQ(page.pixel(x, bottom + 2), kWhite) << "nothing below the map, at x=" << x;
    }
    // The outlines of the empty cells stay visible at the smaller scale.
    const QImage middle = page.copy(page.width() / 4, bottom / 4, page.width() / 2, bottom / 2);
    EXPECT_GT(CountPixels(middle, IsOutlineBlue), middle.width() * middle.height() / 20);
}

int ImageObjects(const QByteArray& pdf) {
    static const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image"));
    return int(QString::fromLatin1(pdf).count(image));
}

// Into a PDF, a map wider and taller than the page, of tiles wider than high: the whole map on
// the page, its shape kept, the first and last cells' tiles in its corners, the hover outline
// over it; its cells are one image on the page, not a copy and outline runs for each.
TEST_F(ViewPrint, MapLargerThanThePageIsPrintedWholeIntoAPdf) {
    constexpr int kTileWidth = 64, kTileHeight = 32, kColumns = 60, kRows = 90;
    constexpr int kDpi75 = 75;
    Printer().setResolution(kDpi75);
    LoadTileset(MakeTilesetImage(512, 128, kTileWidth, kTileHeight));
    ASSERT_EQ(m_map.StartMap(m_tileset, kTileWidth, kTileHeight, kColumns, kRows), GridResult::Ok);
    m_doc.SetCell(0, 0, 3);
    m_doc.SetCell(kColumns - 1, kRows - 1, 5);
    ASSERT_TRUE(m_map.DispatchCommand(ID_FILE_PRINT_DIRECT));
    QFile file(m_pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(ImageObjects(file.readAll()), 1);

    const QImage page = RenderFirstPage(kDpi75);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed; the page was not looked at";
    const QRect printable = Printer().pageLayout().paintRectPixels(kDpi75);
    ASSERT_LT(printable.width(), kColumns * kTileWidth);
    ASSERT_LT(printable.height(), kRows * kTileHeight);
    const QRect drawn = BoundsOf(page, [](QRgb p) { return qGray(p) < 250; });
    const double scale = std::min(double(printable.width()) / (kColumns * kTileWidth),
                                  double(printable.height()) / (kRows * kTileHeight));
    EXPECT_NEAR(drawn.left(), printable.left(), 1);
    EXPECT_NEAR(drawn.top(), printable.top(), 1);
    EXPECT_NEAR(drawn.width(), kColumns * kTileWidth * scale, 2);
    EXPECT_NEAR(drawn.height(), kRows * kTileHeight * scale, 2);
    const int cellWidth = int(kTileWidth * scale), cellHeight = int(kTileHeight * scale);
    const auto tileAt = [&](int x, int y) { return (qBlue(page.pixel(x, y)) + 3) / 7; };
    EXPECT_EQ(tileAt(drawn.left() + cellWidth / 2, drawn.top() + cellHeight / 2), 3);
    EXPECT_EQ(tileAt(drawn.right() - cellWidth / 2, drawn.bottom() - cellHeight / 2), 5);
    EXPECT_GT(CountPixels(page, IsOutlineBlue), drawn.width() * drawn.height() / 20);
    EXPECT_GT(CountPixels(page, IsHoverRed), 4);
}

// The preview draws its page through the same routine: the map covers the same part of the
// page as on the printed page.
TEST_F(ViewPrint, PreviewShowsThePrintedPage) {
    constexpr int kBigTile = 128, kColumns = 50, kRows = 40;
    Printer().setResolution(75);
    LoadTileset(MakeTilesetImage(1024, 256, kBigTile, kBigTile));
    ASSERT_EQ(m_map.StartMap(m_tileset, kBigTile, kBigTile, kColumns, kRows), GridResult::Ok);
    for (uint32_t row = 0; row < kRows; ++row) {
        for (uint32_t col = 0; col < kColumns; ++col) m_doc.SetCell(col, row, 2);
    }
    const QImage printed = RenderPrintedPage();
    const QRect printedMap = BoundsOf(printed, [](QRgb p) { return qGray(p) < 250; });

    CPrintInfo info;
    CPreviewView preview(m_map, Printer(), info);
    preview.resize(500, 700);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    preview.PageArea()->fitInView();
    QApplication::processEvents();
    const QImage shown = preview.PageArea()->grab().toImage();
    // The paper is the widest run of white in the middle row; the map is the tiles' colour.
    const QRect paper = BoundsOf(shown, [](QRgb p) { return p == 0xffffffff; });
    const QRect map = BoundsOf(shown, [](QRgb p) { return qBlue(p) == 14 && qRed(p) < 250; });
    ASSERT_FALSE(paper.isEmpty());
    ASSERT_FALSE(map.isEmpty());
    const QRect paperPixels = Printer().pageLayout().fullRectPixels(75);
    const QPoint margin = Printer().pageLayout().paintRectPixels(75).topLeft();
    const double factor = double(paper.width()) / paperPixels.width();
    EXPECT_NEAR(map.left() - paper.left(), (margin.x() + printedMap.left()) * factor, 3);
    EXPECT_NEAR(map.top() - paper.top(), (margin.y() + printedMap.top()) * factor, 3);
    EXPECT_NEAR(map.width(), printedMap.width() * factor, 3);
    EXPECT_NEAR(map.height(), printedMap.height() * factor, 3);
}

}  // namespace
