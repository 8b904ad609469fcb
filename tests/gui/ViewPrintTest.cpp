// Printing and previewing the map: one page, drawn by the same routine as the screen.

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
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
    QImage RenderFirstPage() { return RenderFirstPage(m_pdf); }
    QImage RenderFirstPage(const QString& pdf) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (tool.isEmpty()) return QImage();
        const QString stem = m_dir.filePath(QStringLiteral("page"));
        const int rc = QProcess::execute(
            tool, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), pdf, stem});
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
