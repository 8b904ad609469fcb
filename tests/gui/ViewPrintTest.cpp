// Printing and previewing the map: one page, drawn by the same routine as the screen.

#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

#include "ModalDriver.h"
#include "ViewTestSupport.h"
#include "platform/qt/CAppPrinter.h"
#include "res/resource.h"

namespace {

class ViewPrint : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        Configure(4, 3);
        m_doc.SetCell(0, 0, 3);
        g_tileHeld = 1;
        MoveTo(m_map, 40, 20);
        m_pdf = m_dir.filePath(QStringLiteral("map.pdf"));
        CAppPrinter::Instance().SetOutputFileName(m_pdf);
    }
    void TearDown() override {
        CAppPrinter::Instance().SetOutputFileName(QString());
        ViewFixture::TearDown();
    }

    // The PDF as pages of pixels at one pixel per point of the printer's resolution; empty
    // when poppler's converter is not installed.
    QImage RenderFirstPage() {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (tool.isEmpty()) return QImage();
        const QString stem = m_dir.filePath(QStringLiteral("page"));
        const int rc = QProcess::execute(
            tool, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), m_pdf, stem});
        return rc == 0 ? QImage(stem + QStringLiteral(".png")) : QImage();
    }

    static int CountPixels(const QImage& image, bool (*test)(QRgb)) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
        }
        return count;
    }

    QString m_pdf;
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
    const QImage page = RenderFirstPage();
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed; the page was not looked at";
    // The dotted blue outlines of the empty cells and the red dashed hover outline.
    const auto blue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 80 && qGreen(p) < 80; };
    const auto red = [](QRgb p) { return qRed(p) > 200 && qBlue(p) < 80 && qGreen(p) < 80; };
    EXPECT_GT(CountPixels(page, blue), 50);
    EXPECT_GT(CountPixels(page, red), 20);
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

TEST_F(ViewPrint, PreviewShowsOneOrTwoPagesAsTheSettingSays) {
    for (const int pages : {2, 1}) {
        m_app.m_nNumPreviewPages = pages;
        ModalDriver::Watchdog watchdog;
        QPrintPreviewWidget::ViewMode mode = QPrintPreviewWidget::AllPagesView;
        int pageCount = 0;
        ModalDriver::WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(preview, nullptr);
            mode = preview->viewMode();
            pageCount = preview->pageCount();
            dialog->reject();
        });
        ASSERT_TRUE(m_map.DispatchCommand(ID_FILE_PRINT_PREVIEW));
        EXPECT_EQ(mode, pages == 2 ? QPrintPreviewWidget::FacingPagesView
                                   : QPrintPreviewWidget::SinglePageView);
        EXPECT_EQ(pageCount, 1);
    }
    EXPECT_FALSE(QFile::exists(m_pdf));  // previewing prints nothing
}

TEST_F(ViewPrint, PrintSetupTellsWhetherTheUserAccepted) {
    ModalDriver::Watchdog watchdog;
    ModalDriver::WhenShown<QPageSetupDialog>([](QPageSetupDialog* dialog) { dialog->accept(); });
    EXPECT_TRUE(CAppPrinter::Instance().DoPrintSetup(&m_map));
    ModalDriver::WhenShown<QPageSetupDialog>([](QPageSetupDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(CAppPrinter::Instance().DoPrintSetup(&m_map));
}

// The page is the printable area, not its transpose: a map of tall tiles, taller than the page
// is wide, is drawn down to the page's foot, one device unit per map pixel.
TEST_F(ViewPrint, TallTilesAreDrawnDownTheWholePage) {
    LoadTileset(MakeTilesetImage(100, 96, 16, 48));
    ASSERT_EQ(m_map.StartMap(m_tileset, 16, 48, 3, 40), GridResult::Ok);
    ASSERT_TRUE(m_map.DispatchCommand(ID_FILE_PRINT_DIRECT));
    const QImage page = RenderFirstPage();
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed; the page was not looked at";
    QPrinter& printer = CAppPrinter::Instance().Printer();
    ASSERT_LT(printer.width() + 20, printer.height());  // portrait
    ASSERT_LT(printer.height(), 40 * 48);
    int top = page.height(), bottom = -1, left = page.width(), right = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (qBlue(p) < 200 || qRed(p) > 80 || qGreen(p) > 80) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    // Three columns of 16 pixels across; down to the foot of the printable area.
    EXPECT_NEAR(right - left + 1, 3 * 16, 2);
    EXPECT_NEAR(bottom - top + 1, printer.height(), 3);
}

}  // namespace
