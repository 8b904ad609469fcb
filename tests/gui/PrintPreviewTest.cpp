// Print preview inside the main window: it replaces the panes and the window's bars and keys,
// and gives them back as they were.

#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>

#include "AppTestSupport.h"
#include "CAppPrinter.h"
#include "CPreviewView.h"
#include "resource.h"

namespace {

using Button = CPreviewView::Button;

const QString kClosePrompt = QPromptOf(AFX_IDS_PREVIEW_CLOSE);
const QString kIdleText = QTextOf(AFX_IDS_IDLEMESSAGE);

class PrintPreview : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        Frame()->SetActiveView(MapView());
        m_pdf = m_settings.Path() + QStringLiteral("/preview.pdf");
        CAppPrinter::Instance().SetOutputFileName(m_pdf);
    }
    void TearDown() override {
        CAppPrinter::Instance().SetOutputFileName(QString());
        AppTest::TearDown();
    }

    CPreviewView* OpenPreview() {
        EXPECT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
        QApplication::processEvents();
        return Frame()->GetPreview();
    }
    static QString TextOf(CPreviewView* preview, Button button) {
        return preview->ButtonOf(button)->text();
    }
    static bool Enabled(CPreviewView* preview, Button button) {
        return preview->ButtonOf(button)->isEnabled();
    }
    QString m_pdf;

    // Deferred deletes run only from the event loop that was running when they were posted.
    static void LetClosedPreviewGo() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(PrintPreview, TakesThePlaceOfThePanesWithTheFrameworksToolbar) {
    CPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Frame()->centralWidget(), preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_FALSE(Frame()->m_wndSplitter.isVisible());
    EXPECT_EQ(preview->GetOrigView(), MapView());
    EXPECT_FALSE(Frame()->ToolBar().isVisible());
    EXPECT_FALSE(Frame()->EditToolBar().isVisible());
    EXPECT_FALSE(Frame()->menuBar()->isVisible());
    EXPECT_TRUE(Frame()->StatusBar().isVisible());
    EXPECT_EQ(Frame()->StatusBar().MessageText(), kClosePrompt);

    const struct {
        Button button;
        const char* text;
        bool enabled;  // a map prints on one page
    } buttons[] = {{Button::Print, "&Print...", true},      {Button::NextPage, "&Next Page", false},
                   {Button::PrevPage, "Pre&v Page", false}, {Button::NumPage, "&Two Page", true},
                   {Button::ZoomIn, "Zoom &In", true},      {Button::ZoomOut, "Zoom &Out", false},
                   {Button::Close, "&Close", true}};
    for (const auto& b : buttons) {
        EXPECT_EQ(TextOf(preview, b.button), QString::fromLatin1(b.text));
        EXPECT_EQ(Enabled(preview, b.button), b.enabled) << b.text;
    }
    EXPECT_EQ(preview->PageCount(), 1);
    EXPECT_EQ(preview->cursor().shape(), Qt::ArrowCursor) << "no eraser over the pages";

    // Asked again while it shows, nothing changes and nothing is said.
    EXPECT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(Frame()->GetPreview(), preview);
    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_FALSE(QFile::exists(m_pdf)) << "previewing prints nothing";
}

TEST_F(PrintPreview, WindowKeysAndMenusGiveWayWhileItShows) {
    ASSERT_NE(OpenPreview(), nullptr);
    QTest::keyClick(Frame(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opens";
    QTest::keyClick(Frame(), Qt::Key_F6);
    QTest::keyClick(Frame(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Ctrl+P opens no print dialog";
    EXPECT_EQ(Frame()->GetActiveView(), MapView()) << "F6 changes no pane";
    EXPECT_TRUE(Frame()->IsPreviewing());
}

// Every way out leaves the window as it was before, the map still the active pane.
TEST_F(PrintPreview, EscCloseAndClosingTheWindowReturnToThePanes) {
    const struct {
        const char* way;
        bool toolBarShown;
        std::function<void(CPreviewView*)> leave;
    } cases[] = {
        {"Esc", true, [](CPreviewView* p) { QTest::keyClick(p->PageArea(), Qt::Key_Escape); }},
        {"Close", true, [](CPreviewView* p) { p->ButtonOf(Button::Close)->click(); }},
        {"Close, toolbar hidden", false,
         [](CPreviewView* p) { p->ButtonOf(Button::Close)->click(); }},
        {"closing the window", true,
         [this](CPreviewView*) { EXPECT_FALSE(Frame()->close()) << "the window stays"; }},
    };
    for (const auto& c : cases) {
        Frame()->ToolBar().setVisible(c.toolBarShown);
        QApplication::processEvents();
        const QList<int> sizes = Frame()->m_wndSplitter.sizes();
        CPreviewView* preview = OpenPreview();
        ASSERT_NE(preview, nullptr) << c.way;
        QPointer<CPreviewView> gone(preview);
        c.leave(preview);
        LetClosedPreviewGo();
        EXPECT_EQ(gone, nullptr) << c.way;
        EXPECT_FALSE(Frame()->IsPreviewing()) << c.way;
        EXPECT_EQ(Frame()->centralWidget(), &Frame()->m_wndSplitter) << c.way;
        EXPECT_TRUE(Frame()->m_wndSplitter.isVisible()) << c.way;
        EXPECT_EQ(Frame()->m_wndSplitter.sizes(), sizes) << c.way;
        EXPECT_EQ(Frame()->ToolBar().isVisible(), c.toolBarShown) << c.way;
        EXPECT_TRUE(Frame()->EditToolBar().isVisible()) << c.way;
        EXPECT_TRUE(Frame()->menuBar()->isVisible()) << c.way;
        EXPECT_EQ(Frame()->StatusBar().MessageText(), kIdleText) << c.way;
        EXPECT_EQ(Frame()->GetActiveView(), MapView()) << c.way;
        EXPECT_TRUE(MapView()->hasFocus()) << c.way;
    }
    // The window's keys work again: F6 moves to the palette.
    QTest::keyClick(Frame(), Qt::Key_F6);
    EXPECT_EQ(Frame()->GetActiveView(), Palette());
}

// The program's ending takes the window down with the preview in it: the preview goes first.
TEST_F(PrintPreview, EndingTheProgramDuringThePreviewIsSafe) {
    ASSERT_NE(OpenPreview(), nullptr);
    ShutDown();
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(PrintPreview, TwoPageTogglesThePagesShownAndTheChoiceIsKept) {
    App().m_nNumPreviewPages = 1;
    CPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->PageArea()->viewMode(), QPrintPreviewWidget::SinglePageView);
    preview->ButtonOf(Button::NumPage)->click();
    EXPECT_EQ(TextOf(preview, Button::NumPage), QStringLiteral("&One Page"));
    EXPECT_EQ(preview->PageArea()->viewMode(), QPrintPreviewWidget::FacingPagesView);
    EXPECT_EQ(App().m_nNumPreviewPages, 2);
    QTest::keyClick(preview->PageArea(), Qt::Key_Escape);
    LetClosedPreviewGo();

    preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->PagesShown(), 2) << "the next preview starts as the last one was left";
    EXPECT_EQ(TextOf(preview, Button::NumPage), QStringLiteral("&One Page"));
    preview->ButtonOf(Button::NumPage)->click();
    EXPECT_EQ(App().m_nNumPreviewPages, 1);
}

TEST_F(PrintPreview, ZoomGoesInTwoStepsAndShowsOnePageMeanwhile) {
    App().m_nNumPreviewPages = 2;
    CPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    const qreal fit = preview->PageArea()->zoomFactor();
    preview->ButtonOf(Button::ZoomIn)->click();
    EXPECT_EQ(preview->ZoomState(), CPreviewView::Zoom::Middle);
    EXPECT_EQ(preview->PageArea()->viewMode(), QPrintPreviewWidget::SinglePageView);
    EXPECT_GT(preview->PageArea()->zoomFactor(), fit);
    EXPECT_FALSE(Enabled(preview, Button::NumPage)) << "no page count change while zoomed";
    EXPECT_TRUE(Enabled(preview, Button::ZoomOut));
    preview->ButtonOf(Button::ZoomIn)->click();
    EXPECT_EQ(preview->ZoomState(), CPreviewView::Zoom::In);
    EXPECT_FALSE(Enabled(preview, Button::ZoomIn));
    preview->ButtonOf(Button::ZoomOut)->click();
    preview->ButtonOf(Button::ZoomOut)->click();
    EXPECT_EQ(preview->ZoomState(), CPreviewView::Zoom::Out);
    EXPECT_EQ(preview->PageArea()->viewMode(), QPrintPreviewWidget::FacingPagesView);
    EXPECT_TRUE(Enabled(preview, Button::NumPage));
    EXPECT_FALSE(Enabled(preview, Button::ZoomOut));
}

TEST_F(PrintPreview, PrintClosesThePreviewAndPrintsThroughThePrintDialog) {
    CPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    bool previewingAtDialog = true;
    ModalDriver::WhenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        previewingAtDialog = Frame()->IsPreviewing();
        dialog->accept();
    });
    preview->ButtonOf(Button::Print)->click();
    EXPECT_FALSE(previewingAtDialog) << "the preview closes before the print dialog";
    EXPECT_FALSE(Frame()->IsPreviewing());
    EXPECT_TRUE(QFile::exists(m_pdf));
    EXPECT_EQ(Frame()->GetActiveView(), MapView());
}

}  // namespace
