// Print preview inside the main window: it replaces the panes and the window's bars and keys,
// and gives them back as they were.

#include <QCloseEvent>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "AppTestSupport.h"
#include "CAppPrinter.h"
#include "CPreviewView.h"
#include "MagnifierCursor.h"
#include "resource.h"

namespace {

using Button = CPreviewView::Button;

// Expected in the status bar while the preview shows; kIdleText below is what must stand there
// again once it has closed.
const QString kClosePrompt = QPromptOf(AFX_IDS_PREVIEW_CLOSE);
const QString kIdleText = QTextOf(AFX_IDS_IDLEMESSAGE);

// Each test starts with the window active and the map as the active pane, and opens the preview
// itself. The helpers work from grabbed pixels, the widgets' pointers and the view's mapping, so
// the expectations rest on what is shown on the screen.
class PrintPreview : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Frame()->activateWindow();
        // The tests type keys and check the focus, which need an active window; a failed wait here
        // ends the test before its body runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        // The preview is expected to remember this pane as its origin and to make it active again
        // when it closes.
        Frame()->SetActiveView(MapView());
        m_pdf = m_settings.Path() + QStringLiteral("/preview.pdf");
        // Printed output goes to a file, so whether the file exists tells a test whether anything
        // was printed.
        CAppPrinter::Instance().SetOutputFileName(m_pdf);
    }
    void TearDown() override {
        // The printer is reached through a shared instance, not owned by the fixture, so the path
        // set in SetUp is taken off again here.
        CAppPrinter::Instance().SetOutputFileName(QString());
        AppTest::TearDown();
    }

    // Checks with EXPECT because an ASSERT cannot return from a function that has a result.
    // Callers therefore test the pointer for null themselves before using it.
    CPreviewView* OpenPreview() {
        EXPECT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
        // Lets the pending show, layout and paint events run before a caller measures the zoom or
        // grabs the page view.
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

    // The paper as shown: from the first to the last white pixel of the page view's middle row
    // and column, the margins being blank and the background grey.
    static QRect ShownPaper(CPreviewView* preview) {
        // The result is in image pixels, but callers use it as viewport points; the two agree at a
        // device pixel ratio of 1.
        const QImage shown = preview->PageView()->viewport()->grab().toImage();
        const auto white = [&](int x, int y) { return shown.pixel(x, y) == 0xffffffff; };
        const int middleX = shown.width() / 2, middleY = shown.height() / 2;
        // Each pair of scans closes in from both ends and stops at the first pure white pixel, so
        // print in the middle of the page does not matter. With no white in a row 100 pixels wide,
        // left runs up to 99 and meets right, which gives a width of 1; callers assert a larger
        // paper or position to catch that.
        int left = 0, right = shown.width() - 1, top = 0, bottom = shown.height() - 1;
        while (left < right && !white(left, middleY)) ++left;
        while (right > left && !white(right, middleY)) --right;
        while (top < bottom && !white(middleX, top)) ++top;
        while (bottom > top && !white(middleX, bottom)) --bottom;
        // Both corners belong to the rectangle: left 30 and right 69 make a width of 40.
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }
    // The pointer the page view shows once the pointer has moved to the point.
    static std::string PointerAt(CPreviewView* preview, QPoint at) {
        QWidget* viewport = preview->PageView()->viewport();
        QTest::mouseMove(viewport, at);
        return PointerOf(viewport);
    }
    // Gives the pointer a name so that a failed comparison reads clearly. A widget with no pointer
    // of its own reports its parent's, so the toolbar's buttons are covered too.
    static std::string PointerOf(QWidget* widget) {
        const QCursor shown = widget->cursor();
        if (shown.shape() == Qt::ArrowCursor) return "arrow";
        const QCursor magnifier = MagnifierCursor();
        // Compared by hot spot and pixels, since two bitmap cursors with the same shape value can
        // still hold different pictures.
        if (shown.shape() == Qt::BitmapCursor && shown.hotSpot() == magnifier.hotSpot() &&
            shown.pixmap().toImage() == magnifier.pixmap().toImage()) {
            return "magnifier";
        }
        return "shape " + std::to_string(shown.shape());
    }
    // Within a pixel or two of the middle, or off it only where the bar stops the scrolling.
    static bool CentredAsFarAsItScrolls(int shown, int middle, const QScrollBar& bar) {
        if (std::abs(shown - middle) <= 2) return true;
        // A point left of the middle moves right as the bar goes towards its minimum. With shown
        // 120 and middle 200, the bar must already be at its minimum; with shown 280 it must be at
        // its maximum.
        return shown < middle ? bar.value() == bar.minimum() : bar.value() == bar.maximum();
    }
    // Where a viewport point lies on the preview's only page, in the page's own units.
    static QPointF OnPage(CPreviewView* preview, QPoint at) {
        // Page units do not change with zoom or scrolling, so a point taken here before a click
        // can be found again afterwards with InViewport.
        QGraphicsView* view = preview->PageView();
        return view->scene()->items().at(0)->mapFromScene(view->mapToScene(at));
    }
    // The way back from OnPage. The view rounds to whole pixels, one reason why the check for
    // centring allows a small difference.
    static QPoint InViewport(CPreviewView* preview, QPointF onPage) {
        QGraphicsView* view = preview->PageView();
        return view->mapFromScene(view->scene()->items().at(0)->mapToScene(onPage));
    }

    // Deferred deletes run only from the event loop that was running when they were posted.
    static void LetClosedPreviewGo() {
        // Naming the event type makes Qt also carry out deletes posted at the current loop level,
        // which processEvents() would leave waiting. The null receiver means the deletes of all
        // objects.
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

    // The page count button names the mode a click would lead to, so "&Two Page" stands there
    // while one page is shown. Zoom Out is off because the preview starts at the whole page.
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
    // Outside the preview this key moves from the map to the palette, as the end of the next test
    // shows, so an unchanged active view means the key was held back.
    QTest::keyClick(Frame(), Qt::Key_F6);
    QTest::keyClick(Frame(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Ctrl+P opens no print dialog";
    EXPECT_EQ(Frame()->GetActiveView(), MapView()) << "F6 changes no pane";
    EXPECT_TRUE(Frame()->IsPreviewing());
}

// Every way out leaves the window as it was before, the map still the active pane.
TEST_F(PrintPreview, EscCloseAndClosingTheWindowReturnToThePanes) {
    // The row with the toolbar hidden tells putting the bars back as they were from simply showing
    // them all. Closing the window during a preview ends the preview alone, so close() must return
    // false.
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
        // The toolbar's change must be laid out before the splitter's sizes are read, or they
        // would differ later for a reason unrelated to the preview.
        QApplication::processEvents();
        const QList<int> sizes = Frame()->m_wndSplitter.sizes();
        CPreviewView* preview = OpenPreview();
        ASSERT_NE(preview, nullptr) << c.way;
        // Turns null when the object is deleted, which proves the preview is destroyed and not
        // merely hidden. The plain pointer must not be used after LetClosedPreviewGo().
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
    // The fixture's TearDown still runs after this, so it must not rely on Frame().
    ShutDown();
    EXPECT_EQ(Frame(), nullptr);
}

TEST_F(PrintPreview, TwoPageTogglesThePagesShownAndTheChoiceIsKept) {
    // Set here because the program keeps the choice between previews; the test needs to start from
    // one page.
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
    // Starting from two pages makes the change to a single page on zooming in visible, and the
    // return to two pages at the end.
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
    // Two steps lead back, from In through Middle to Out; the view of two pages returns with the
    // last.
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
    // Starts as true so that the check below also fails if the dialog never appears.
    bool previewingAtDialog = true;
    // Set up before the click, because the print dialog is handled while click() is still running.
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

// The framework's preview: a magnifier while a click on the page would zoom in, the arrow over
// the grey background, the toolbar, and the page at the largest zoom.
TEST_F(PrintPreview, PointerIsAMagnifierOverThePageAndAnArrowElsewhere) {
    App().m_nNumPreviewPages = 1;
    CPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->PageView(), nullptr);
    const QRect paper = ShownPaper(preview);
    // Rules out the width of 1 that ShownPaper gives when it finds no white, and leaves room for
    // the points just inside the edges.
    ASSERT_GT(paper.width(), 40);
    // Keeps the point 3 pixels to the left inside the viewport: with the edge at 5, the points
    // tried are 7 on the page and 2 on the grey.
    ASSERT_GT(paper.left(), 4) << "grey beside the page";
    const struct {
        const char* where;
        QPoint at;
        const char* pointer;
    } points[] = {
        {"the page's middle", paper.center(), "magnifier"},
        {"just inside its left edge", QPoint(paper.left() + 2, paper.center().y()), "magnifier"},
        {"just inside its top edge", QPoint(paper.center().x(), paper.top() + 2), "magnifier"},
        {"left of it", QPoint(paper.left() - 3, paper.center().y()), "arrow"},
        {"above it", QPoint(paper.center().x(), paper.top() - 3), "arrow"},
        {"the background's corner", QPoint(1, 1), "arrow"},
    };
    for (const auto& p : points) EXPECT_EQ(PointerAt(preview, p.at), p.pointer) << p.where;
    for (const Button button : {Button::Print, Button::ZoomIn, Button::Close}) {
        EXPECT_EQ(PointerOf(preview->ButtonOf(button)), "arrow");
    }

    // The rows build on each other: each click starts from the zoom the row before left. At the
    // largest zoom the pointer is an arrow, since a click there would not zoom in.
    const struct {
        Button button;
        CPreviewView::Zoom zoom;
        const char* pointer;
    } zooms[] = {{Button::ZoomIn, CPreviewView::Zoom::Middle, "magnifier"},
                 {Button::ZoomIn, CPreviewView::Zoom::In, "arrow"},
                 {Button::ZoomOut, CPreviewView::Zoom::Middle, "magnifier"}};
    for (const auto& z : zooms) {
        preview->ButtonOf(z.button)->click();
        ASSERT_EQ(preview->ZoomState(), z.zoom);
        EXPECT_EQ(PointerAt(preview, preview->PageView()->viewport()->rect().center()), z.pointer)
            << "zoomed to " << int(z.zoom);
    }
}

// The lens's centre is the hot spot: the ring lies as far from it in each direction.
TEST_F(PrintPreview, MagnifiersHotSpotIsTheCentreOfItsLens) {
    const QCursor magnifier = MagnifierCursor();
    const QImage image = magnifier.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint hot = magnifier.hotSpot();
    ASSERT_TRUE(image.rect().contains(hot));
    EXPECT_EQ(qAlpha(image.pixel(hot)), 0) << "the lens shows what lies under it";
    // Walks from the hot spot one pixel at a time to the first opaque black pixel. With the hot
    // spot at (10, 10) and black at (10, 4), the result is 6. It gives -1 if the edge comes first,
    // which the check that up exceeds 3 rejects.
    const auto distanceToRing = [&](QPoint step) {
        for (QPoint p = hot + step; image.rect().contains(p); p += step) {
            if (image.pixel(p) == 0xff000000) return (p - hot).manhattanLength();
        }
        return -1;
    };
    const int up = distanceToRing({0, -1});
    EXPECT_GT(up, 3);
    EXPECT_EQ(distanceToRing({0, 1}), up);
    EXPECT_EQ(distanceToRing({-1, 0}), up);
    EXPECT_EQ(distanceToRing({1, 0}), up);
}

// A click on the page zooms in one step, as Zoom In does, around the point clicked; from the
// largest zoom it goes back to the whole page as the preview first showed it. A click on the
// background does nothing.
TEST_F(PrintPreview, ClicksOnThePageZoomInStepByStepAndThenBackOut) {
    App().m_nNumPreviewPages = 2;
    CPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->PageView(), nullptr);
    QWidget* viewport = preview->PageView()->viewport();
    // The three zoom factors are first measured with the buttons, so that the clicks below can be
    // held to exactly the same steps.
    const qreal fit = preview->PageArea()->zoomFactor();
    preview->ButtonOf(Button::ZoomIn)->click();
    const qreal middle = preview->PageArea()->zoomFactor();
    preview->ButtonOf(Button::ZoomIn)->click();
    const qreal full = preview->PageArea()->zoomFactor();
    preview->ButtonOf(Button::ZoomOut)->click();
    preview->ButtonOf(Button::ZoomOut)->click();
    ASSERT_EQ(preview->ZoomState(), CPreviewView::Zoom::Out);

    // Two pages' room and one page: the left half is background.
    const QRect paper = ShownPaper(preview);
    // Makes sure that half of paper.left() is well inside the background: in a viewport 800 wide
    // the page starts beyond 200, so the click lands at 100 or further right.
    ASSERT_GT(paper.left(), viewport->width() / 4);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(paper.left() / 2, paper.center().y()));
    EXPECT_EQ(preview->ZoomState(), CPreviewView::Zoom::Out);
    EXPECT_DOUBLE_EQ(preview->PageArea()->zoomFactor(), fit);

    // The rows run in order, each click starting from the zoom the one before left; the third goes
    // from the largest zoom straight to the whole page, without stopping at Middle.
    const struct {
        const char* step;
        CPreviewView::Zoom zoom;
        qreal factor;
        const char* pointer;
    } clicks[] = {{"first click", CPreviewView::Zoom::Middle, middle, "magnifier"},
                  {"second click", CPreviewView::Zoom::In, full, "arrow"},
                  {"third click", CPreviewView::Zoom::Out, fit, "magnifier"}};
    // Off the middle at first, so that the centring shows.
    QPoint at = paper.topLeft() + QPoint(paper.width() / 3, paper.height() / 3);
    for (const auto& c : clicks) {
        // Must be taken before the click, which changes the zoom and the scrolling that the
        // mapping depends on.
        const QPointF clicked = OnPage(preview, at);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        EXPECT_EQ(preview->ZoomState(), c.zoom) << c.step;
        EXPECT_DOUBLE_EQ(preview->PageArea()->zoomFactor(), c.factor) << c.step;
        EXPECT_EQ(PointerOf(viewport), c.pointer) << c.step << ", before the pointer moves";
        if (c.zoom != CPreviewView::Zoom::Out) {
            EXPECT_EQ(preview->PageArea()->viewMode(), QPrintPreviewWidget::SinglePageView);
            // In the middle as far as the view scrolls that way.
            const QPoint shown = InViewport(preview, clicked), middle = viewport->rect().center();
            EXPECT_TRUE(CentredAsFarAsItScrolls(shown.x(), middle.x(),
                                                *preview->PageView()->horizontalScrollBar()))
                << c.step << ": across, " << shown.x() << " for " << middle.x();
            EXPECT_TRUE(CentredAsFarAsItScrolls(shown.y(), middle.y(),
                                                *preview->PageView()->verticalScrollBar()))
                << c.step << ": down, " << shown.y() << " for " << middle.y();
        }
        // After the first click the test goes on from the viewport's centre, so the next point is
        // on the page wherever the zoom has scrolled it.
        at = viewport->rect().center();
    }
    EXPECT_EQ(preview->PageArea()->viewMode(), QPrintPreviewWidget::FacingPagesView);
    // Compares position and size to the pixel, so a page left scrolled or slightly rescaled would
    // fail.
    EXPECT_EQ(ShownPaper(preview), paper) << "the whole page as at first";
    EXPECT_TRUE(Enabled(preview, Button::NumPage));
    EXPECT_FALSE(Enabled(preview, Button::ZoomOut));
}

}  // namespace
