// Choosing the map's editing tool in the whole program: the Edit menu's items, the tool bar's
// buttons and the map pane's keys, the choice kept for the next start, and a gesture the
// choice cuts short.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "CommandTestSupport.h"
#include "ToolChoice.h"
#include "resource.h"

namespace {

using namespace CommandTestSupport;

constexpr unsigned kToolCommands[] = {ID_TOOL_CLICK, ID_TOOL_BRUSH, ID_TOOL_RECTANGLE_FILL,
                                      ID_TOOL_REGION_FILL, ID_TOOL_SELECT};

class ToolChoiceTest : public CommandTest {
protected:
    ToolKind Current() const { return MapView()->CurrentTool(); }

    QWidget* ToolButton(unsigned id) {
        CToolBar& bar = Frame()->EditToolBar();
        return bar.widgetForAction(bar.ButtonAction(id));
    }
    // The command whose button and item are checked, each of them alone; 0 when they differ.
    unsigned CheckedTool() {
        Frame()->OnIdleUpdateCmdUI();
        unsigned checked = 0;
        for (unsigned id : kToolCommands) {
            const bool button = Frame()->EditToolBar().ButtonAction(id)->isChecked();
            if (button != ShownMenuItem(id)->isChecked()) return 0;
            if (button && checked != 0) return 0;
            if (button) checked = id;
        }
        return checked;
    }
    void FocusPane(CView* pane) {
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        Frame()->SetActiveView(pane);
    }
    QString Status() { return Frame()->StatusBar().MessageText(); }
};

// Each choice among several: a dot in the menu, a pressed button on the bar.
TEST_F(ToolChoiceTest, AFirstStartUsesTheClickToolAndTheBarsShowIt) {
    EXPECT_EQ(Current(), ToolKind::Click);
    for (unsigned id : kToolCommands) EXPECT_FALSE(IsEnabled(id)) << "no tileset yet";
    StartMap(6, 3);
    EXPECT_EQ(CheckedTool(), ID_TOOL_CLICK);
    for (unsigned id : kToolCommands) {
        QAction* item = ShownMenuItem(id);
        EXPECT_TRUE(item->isEnabled());
        ASSERT_NE(item->actionGroup(), nullptr);
        EXPECT_TRUE(item->actionGroup()->isExclusive()) << "drawn as a radio item";
    }
}

TEST_F(ToolChoiceTest, MenuItemsButtonsAndTheMapPanesKeysChooseTheTool) {
    StartMap(6, 3);
    ShownMenuItem(ID_TOOL_BRUSH)->trigger();
    EXPECT_EQ(Current(), ToolKind::Brush);
    EXPECT_EQ(CheckedTool(), ID_TOOL_BRUSH);

    QTest::mouseClick(ToolButton(ID_TOOL_RECTANGLE_FILL), Qt::LeftButton);
    EXPECT_EQ(Current(), ToolKind::RectangleFill);
    EXPECT_EQ(CheckedTool(), ID_TOOL_RECTANGLE_FILL);
    // A click on the checked button leaves it checked.
    QTest::mouseClick(ToolButton(ID_TOOL_RECTANGLE_FILL), Qt::LeftButton);
    EXPECT_TRUE(Frame()->EditToolBar().ButtonAction(ID_TOOL_RECTANGLE_FILL)->isChecked());
    EXPECT_EQ(Current(), ToolKind::RectangleFill);

    FocusPane(MapView());
    const struct {
        Qt::Key key;
        ToolKind tool;
    } keys[] = {
        {Qt::Key_F, ToolKind::RegionFill},    {Qt::Key_B, ToolKind::Brush},
        {Qt::Key_R, ToolKind::RectangleFill}, {Qt::Key_S, ToolKind::Select},
        {Qt::Key_Escape, ToolKind::Click},
    };
    for (const auto& k : keys) {
        QTest::keyClick(MapView(), k.key);
        EXPECT_EQ(Current(), k.tool) << QKeySequence(k.key).toString().toStdString();
        EXPECT_EQ(CheckedTool(), ToolChoice::CommandOf(k.tool));
    }
    // The palette has the map pane's keys too.
    FocusPane(Palette());
    for (const auto& k : keys) {
        QTest::keyClick(Palette(), k.key);
        EXPECT_EQ(Current(), k.tool) << QKeySequence(k.key).toString().toStdString();
    }
}

// The choice is written at once; the next start takes it up, the bars showing it.
TEST_F(ToolChoiceTest, TheChoiceIsRememberedForTheNextStart) {
    StartMap(6, 3);
    ASSERT_TRUE(Command(ID_TOOL_REGION_FILL));
    StartAgain();
    EXPECT_EQ(Current(), ToolKind::RegionFill);
    StartMap(6, 3);
    EXPECT_EQ(CheckedTool(), ID_TOOL_REGION_FILL);
    ASSERT_TRUE(Command(ID_TOOL_CLICK));
    StartAgain();
    EXPECT_EQ(Current(), ToolKind::Click);
}

TEST_F(ToolChoiceTest, TheStatusBarShowsThePromptOfTheToolUnderThePointer) {
    const QString idle = QTextOf(AFX_IDS_IDLEMESSAGE);
    for (unsigned id : kToolCommands) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(ToolButton(id), &enter);
        EXPECT_EQ(Status(), QPromptOf(id)) << id;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(ToolButton(id), &leave);
        EXPECT_EQ(Status(), idle);
        EXPECT_EQ(Frame()->EditToolBar().ButtonAction(id)->toolTip(), QTooltipOf(id));
    }
}

// Esc during a drag goes back to the click tool and ends the rectangle as its outline stood.
TEST_F(ToolChoiceTest, EscDuringARectangleFillsItAndGoesBackToTheClickTool) {
    StartMap(6, 3);
    g_selTileCol = 1;
    g_selTileRow = 0;
    g_tileHeld = 1;
    ASSERT_TRUE(Command(ID_TOOL_RECTANGLE_FILL));
    FocusPane(Palette());
    QWidget* viewport = MapView()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(16, 16));
    const QPoint corner(80, 48);  // cell (2, 1)
    QMouseEvent move(QEvent::MouseMove, corner, viewport->mapToGlobal(corner), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &move);
    ASSERT_TRUE(MapView()->hasFocus()) << "the press made the map pane active";
    QTest::keyClick(MapView(), Qt::Key_Escape);
    EXPECT_EQ(Current(), ToolKind::Click);
    EXPECT_EQ(Cells(), (std::vector<int32_t>{1, 1, 1, -1, -1, -1, 1, 1, 1, -1, -1, -1, -1, -1, -1,
                                             -1, -1, -1}));
    const std::vector<int32_t> filled = Cells();
    // The release ends the rectangle's gesture: the click tool chosen meanwhile writes nothing.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(176, 80));
    EXPECT_EQ(Cells(), filled);
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Cells(), std::vector<int32_t>(18, -1)) << "the fill is one step";
}

}  // namespace
