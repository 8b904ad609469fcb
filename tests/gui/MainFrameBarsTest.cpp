/*
 * Drives the main frame's menus, toolbars, status bar and accelerators as a user would and
 * compares them with the state of the commands. That state lives in the application's tileset, the
 * document's modified flag and globals such as g_deleteMode, which the tests set directly or
 * through commands. It reaches a menu item when its pop-up opens, and the toolbar buttons and lock
 * key panes in the idle update. A test therefore changes the state, opens the pop-up or lets the
 * program fall idle, and only then reads the widgets.
 */
#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "AppTestSupport.h"
#include "CBitmap.h"
#include "resource.h"

namespace {

// The state expected of one menu item once its pop-up has opened. A command that is no toggle has
// checked false, since QAction::isChecked() is false for an action that is not checkable.
struct ItemState {
    unsigned id;
    bool enabled;
    bool checked;
};

// Gives the application a tileset without the new-map command's dialogs.
class TilesetApp : public CTessaryApp {
public:
    // The bitmap is default-constructed and no map is started: for the commands tested here,
    // having a tileset object is enough to become enabled.
    void GiveTileset() { m_pTileset = std::make_unique<CBitmap>(); }
};

class BarsTest : public AppTest {
protected:
    std::unique_ptr<CTessaryApp> MakeApp() override { return std::make_unique<TilesetApp>(); }
    // The cast is unchecked and holds only because MakeApp builds a TilesetApp; change the two
    // together.
    void GiveTileset() { static_cast<TilesetApp&>(App()).GiveTileset(); }

    // Lets the event loop run and fall idle, as it does between the user's actions.
    static void RunUntilIdle() {
        QEventLoop loop;
        // The wait is bounded, since the loop would otherwise never return. With the loop as its
        // context, the timer cannot fire into a loop that is already destroyed.
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QString Status() { return Frame()->StatusBar().MessageText(); }

    void ExpectMenuStates(const std::vector<ItemState>& states) {
        for (const ItemState& s : states) {
            // Fetched through ShownMenuItem and not MenuAction, because an item's state is brought
            // up to date only when its pop-up opens.
            QAction* action = ShownMenuItem(s.id);
            EXPECT_EQ(action->isEnabled(), s.enabled) << action->text().toStdString();
            EXPECT_EQ(action->isChecked(), s.checked) << action->text().toStdString();
        }
    }
};

}  // namespace

TEST_F(BarsTest, MenuBarHasThePopupsItemsAndSeparatorsInOrder) {
    // Each row starts with the pop-up's own title, and "-" stands for a separator. What follows a
    // tab is the key name, which Qt draws in a column of its own.
    const std::vector<std::vector<QString>> expected = {
        {"文件(&F)", "打开地图元...", "添加地图元集...", "打开文件...", "保存\tCtrl+S(&S)",
         "另存为(&A)...", "-", "打印...\tCtrl+P(&P)", "打印预览(&V)", "打印设置(&R)...", "-",
         "退出(&X)"},
        {"编辑(&E)",
         "删除模式",
         "扩展地图...",
         "-",
         "撤销(&U)\tCtrl+Z",
         "重做(&R)\tCtrl+Y",
         "-",
         "单击绘制",
         "画笔\tB",
         "矩形填充\tR",
         "区域填充\tF",
         "选择\tS",
         "-",
         "剪切(&T)\tCtrl+X",
         "复制(&C)\tCtrl+C",
         "粘贴(&P)\tCtrl+V",
         "删除(&D)\tDelete",
         "全选(&A)\tCtrl+A",
         "-",
         "水平翻转\tX",
         "垂直翻转\tY",
         "顺时针旋转\tZ",
         "逆时针旋转\tShift+Z",
         "随机模式\tD",
         "放下\tEsc"},
        {"视图(&V)", "工具栏(&T)", "状态栏(&S)", "拆分(&P)", "-", "坐标提示", "-",
         "放大(&I)\tCtrl+=", "缩小(&O)\tCtrl+-", "实际大小(&Z)\tCtrl+0", "-", "图层(&Y)", "-",
         "语言 / Language(&L)"},
        {"帮助(&H)", "关于 Tessary地图编辑器(&A)...", "快捷键(&K)..."},
    };
    std::vector<std::vector<QString>> built;
    for (QAction* popup : Frame()->menuBar()->actions()) {
        std::vector<QString> texts = {popup->text()};
        for (QAction* item : popup->menu()->actions()) {
            // The recent maps and their separator are hidden while the list is empty.
            if (!item->isVisible()) continue;
            texts.push_back(item->isSeparator() ? QStringLiteral("-") : item->text());
            // The key name in the text is for display only. A shortcut set on the action as well
            // would give the same key a second handler.
            EXPECT_TRUE(item->shortcut().isEmpty()) << "keys belong to the accelerators";
        }
        built.push_back(texts);
    }
    EXPECT_EQ(built, expected);
}

TEST_F(BarsTest, MenuItemsAreUpdatedWhenTheirPopupOpens) {
    // The state of a fresh program: opening, print setup, exit, about and the view toggles work,
    // while whatever needs a tileset is greyed. Both bars start out shown, so their items are
    // checked.
    ExpectMenuStates({{ID_OPEN_TILESET, true, false},
                      {ID_ADD_TILESET, false, false},
                      {ID_FILE_OPEN, true, false},
                      {ID_FILE_SAVE, false, false},
                      {ID_FILE_SAVE_AS, false, false},
                      {ID_FILE_PRINT, false, false},
                      {ID_FILE_PRINT_PREVIEW, false, false},
                      {ID_FILE_PRINT_SETUP, true, false},
                      {ID_APP_EXIT, true, false},
                      {ID_DELETE_MODE, false, false},
                      {ID_EXPAND_MAP, false, false},
                      {ID_VIEW_TOOLBAR, true, true},
                      {ID_VIEW_STATUS_BAR, true, true},
                      {ID_WINDOW_SPLIT, true, false},
                      {ID_SHOW_COORDS, false, false},
                      {ID_APP_ABOUT, true, false}});

    // Save needs both a tileset and a modified document, so both are set here before its item is
    // expected to be enabled.
    GiveTileset();
    g_deleteMode = 1;
    Doc()->SetModifiedFlag(true);
    // Nothing changes until the pop-up opens again.
    EXPECT_FALSE(Frame()->MenuAction(ID_DELETE_MODE)->isEnabled());
    ExpectMenuStates({{ID_FILE_SAVE, true, false},
                      {ID_FILE_SAVE_AS, true, false},
                      {ID_DELETE_MODE, true, true},
                      {ID_EXPAND_MAP, true, false},
                      {ID_SHOW_COORDS, true, false}});

    Command(ID_VIEW_TOOLBAR);
    Command(ID_VIEW_STATUS_BAR);
    // isHidden() reports the bar's own flag, whereas isVisible() would also be false whenever the
    // frame itself is not on screen.
    EXPECT_TRUE(Frame()->ToolBar().isHidden());
    EXPECT_TRUE(Frame()->StatusBar().isHidden());
    ExpectMenuStates({{ID_VIEW_TOOLBAR, true, false}, {ID_VIEW_STATUS_BAR, true, false}});
    Command(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(Frame()->ToolBar().isHidden());
}

TEST_F(BarsTest, ToolbarHasTheButtonsPicturesAndTooltips) {
    CToolBar& toolbar = Frame()->ToolBar();
    std::vector<unsigned> ids;
    for (QAction* action : toolbar.actions()) {
        if (action->isSeparator()) {
            ids.push_back(ID_SEPARATOR);
            continue;
        }
        // Maps the action back to its command. An action that matches no ID adds nothing to the
        // list, so a stray button makes the comparison below fail by its missing entry.
        for (unsigned id : toolbar.ButtonIds()) {
            if (toolbar.ButtonAction(id) == action) ids.push_back(id);
        }
        EXPECT_FALSE(action->icon().isNull());
    }
    EXPECT_EQ(ids,
              (std::vector<unsigned>{ID_OPEN_TILESET, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR,
                                     ID_DELETE_MODE, ID_EXPAND_MAP, ID_SEPARATOR, ID_SHOW_COORDS}));
    EXPECT_EQ(toolbar.iconSize(), QSize(16, 15));
    EXPECT_TRUE(toolbar.isMovable());
    EXPECT_TRUE(toolbar.isFloatable());
    EXPECT_EQ(toolbar.allowedAreas(), Qt::AllToolBarAreas);

    // Only the standard commands' strings carry a tooltip; the others' buttons show none.
    for (unsigned id : toolbar.ButtonIds()) {
        const QString tip = QTooltipOf(id);
        // An action without a tooltip of its own reports its text instead, so where the expected
        // tip is empty this also checks that no text comes through as a tooltip.
        EXPECT_EQ(toolbar.ButtonAction(id)->toolTip(), tip) << id;
        // The widget is checked too, since the button's tooltip, not the action's, is what the
        // user sees.
        EXPECT_EQ(qobject_cast<QToolButton*>(toolbar.widgetForAction(toolbar.ButtonAction(id)))
                      ->toolTip(),
                  tip)
            << id;
    }
}

// The editing tools' bar comes after the toolbar, in its row, which stays as it was.
TEST_F(BarsTest, TheToolsBarFollowsTheToolbarWithItsOwnButtons) {
    CToolBar& tools = Frame()->EditToolBar();
    EXPECT_EQ(tools.ButtonIds(),
              (std::vector<unsigned>{ID_TOOL_CLICK, ID_TOOL_BRUSH, ID_TOOL_RECTANGLE_FILL,
                                     ID_TOOL_REGION_FILL, ID_TOOL_SELECT}));
    for (unsigned id : tools.ButtonIds()) {
        EXPECT_FALSE(tools.ButtonAction(id)->icon().isNull()) << id;
        EXPECT_EQ(tools.ButtonAction(id)->toolTip(), QTooltipOf(id)) << id;
    }
    EXPECT_EQ(tools.iconSize(), QSize(16, 15));
    EXPECT_EQ(tools.toolButtonStyle(), Frame()->ToolBar().toolButtonStyle());
    EXPECT_TRUE(tools.isMovable());

    CToolBar& toolbar = Frame()->ToolBar();
    EXPECT_EQ(Frame()->toolBarArea(&toolbar), Qt::TopToolBarArea);
    EXPECT_EQ(Frame()->toolBarArea(&tools), Qt::TopToolBarArea);
    EXPECT_EQ(toolbar.geometry().left(), 0) << "the toolbar comes first";
    EXPECT_EQ(tools.geometry().top(), toolbar.geometry().top()) << "in the same row";
    // QRect::right() is left + width - 1, so bars that touch still pass: with a toolbar 200 pixels
    // wide at 0, right() is 199 and the tools bar may start at 200, but not at 199.
    EXPECT_GT(tools.geometry().left(), toolbar.geometry().right());
}

TEST_F(BarsTest, ToolbarButtonsFollowTheStateWhenTheProgramFallsIdle) {
    CToolBar& toolbar = Frame()->ToolBar();
    // No pop-up is opened in this test, so the buttons get their state from the idle update alone.
    RunUntilIdle();
    EXPECT_TRUE(toolbar.ButtonAction(ID_OPEN_TILESET)->isEnabled());
    EXPECT_TRUE(toolbar.ButtonAction(ID_FILE_OPEN)->isEnabled());
    for (unsigned id : {ID_FILE_SAVE, ID_DELETE_MODE, ID_EXPAND_MAP, ID_SHOW_COORDS}) {
        EXPECT_FALSE(toolbar.ButtonAction(id)->isEnabled()) << id;
    }

    GiveTileset();
    // Set directly and not by the command, so the button's check mark below can come only from the
    // update reading this flag.
    g_showCoords = 1;
    RunUntilIdle();
    for (unsigned id : {ID_DELETE_MODE, ID_EXPAND_MAP, ID_SHOW_COORDS}) {
        EXPECT_TRUE(toolbar.ButtonAction(id)->isEnabled()) << id;
    }
    EXPECT_FALSE(toolbar.ButtonAction(ID_FILE_SAVE)->isEnabled()) << "nothing changed yet";
    EXPECT_TRUE(toolbar.ButtonAction(ID_SHOW_COORDS)->isChecked());
    EXPECT_FALSE(toolbar.ButtonAction(ID_DELETE_MODE)->isChecked());

    // A click on a button runs its command along the route.
    QTest::mouseClick(toolbar.widgetForAction(toolbar.ButtonAction(ID_DELETE_MODE)),
                      Qt::LeftButton);
    // The click runs the command before it returns, so the flag can be read at once. The button's
    // check mark is compared only after the next idle update.
    EXPECT_EQ(g_deleteMode, 1);
    RunUntilIdle();
    EXPECT_TRUE(toolbar.ButtonAction(ID_DELETE_MODE)->isChecked());
}

TEST_F(BarsTest, StatusBarShowsPromptsOfItemsAndButtonsElseTheIdleText) {
    const QString idle = QTextOf(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(Status(), idle);

    // 扩展地图 has no string: its item and button clear the status bar.
    for (unsigned id :
         {ID_OPEN_TILESET, ID_FILE_SAVE, ID_EXPAND_MAP, ID_APP_EXIT, ID_WINDOW_SPLIT}) {
        QAction* item = Frame()->MenuAction(id);
        // A menu item's action is a child of its pop-up, which lets the test open that menu
        // without going through the menu bar.
        auto* menu = qobject_cast<QMenu*>(item->parent());
        menu->popup(QPoint(0, 0));
        // Moving onto the item makes it the active one, which is what shows its prompt. Both the
        // geometry and the mouse position are in the menu's own coordinates.
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        EXPECT_EQ(Status(), QPromptOf(id)) << id;
        menu->hide();
        EXPECT_EQ(Status(), idle);
    }

    CToolBar& toolbar = Frame()->ToolBar();
    for (unsigned id : {ID_DELETE_MODE, ID_FILE_OPEN, ID_EXPAND_MAP}) {
        QWidget* button = toolbar.widgetForAction(toolbar.ButtonAction(id));
        // Entering and leaving are sent as events, without moving a pointer. sendEvent delivers at
        // once and does not take ownership, so the event may live on the stack and the status text
        // can be read straight after.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(Status(), QPromptOf(id)) << id;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_EQ(Status(), idle);
    }
}

TEST_F(BarsTest, ArrowKeysReachGreyedMenuItemsAndShowTheirPrompts) {
    Frame()->activateWindow();
    // The Alt mnemonics work only in the active window, so the test stops here if the frame does
    // not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    // Opens a pop-up from the keyboard and answers the item that is then active.
    auto open = [this](Qt::Key mnemonic) {
        QTest::keyClick(Frame(), mnemonic, Qt::AltModifier);
        QApplication::processEvents();
        // Returns the menu, or null if the key opened none; the ASSERT_NE after each call stops
        // the test before a null menu is used.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    auto down = [](QMenu* menu) {
        QTest::keyClick(menu, Qt::Key_Down);
        QApplication::processEvents();
        return menu->activeAction();
    };

    QMenu* file = open(Qt::Key_F);
    ASSERT_NE(file, nullptr);
    // A menu opened by its mnemonic starts with its first item active, so the first Down leads to
    // the second item.
    EXPECT_EQ(file->activeAction(), Frame()->MenuAction(ID_OPEN_TILESET));
    EXPECT_EQ(down(file), Frame()->MenuAction(ID_ADD_TILESET));
    EXPECT_EQ(Status(), QPromptOf(ID_ADD_TILESET)) << "greyed before a map";
    EXPECT_EQ(down(file), Frame()->MenuAction(ID_FILE_OPEN));
    EXPECT_EQ(Status(), QPromptOf(ID_FILE_OPEN));
    QAction* save = down(file);
    ASSERT_EQ(save, Frame()->MenuAction(ID_FILE_SAVE));
    ASSERT_FALSE(save->isEnabled());
    EXPECT_EQ(Status(), QPromptOf(ID_FILE_SAVE));
    // Had Save run, it would have left a save-as request, as Ctrl+S does in the accelerator test
    // once the command is enabled.
    QTest::keyClick(file, Qt::Key_Return);
    EXPECT_TRUE(m_user.m_saveAsRequests.empty()) << "a greyed item reached by the keys never runs";
    // Closes the menu if Return left it open, so that Alt+E below starts with no pop-up in the
    // way.
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    QApplication::processEvents();

    // Every item of 编辑 is greyed before a tileset: the keys still walk through them.
    QMenu* edit = open(Qt::Key_E);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->activeAction(), Frame()->MenuAction(ID_DELETE_MODE));
    EXPECT_EQ(Status(), QPromptOf(ID_DELETE_MODE));
    EXPECT_EQ(down(edit), Frame()->MenuAction(ID_EXPAND_MAP));
    EXPECT_EQ(Status(), QString()) << "扩展地图 has no prompt";
    // Down steps over the separator between these two items and never stops on it.
    EXPECT_EQ(down(edit), Frame()->MenuAction(ID_EDIT_UNDO));
    EXPECT_EQ(Status(), QPromptOf(ID_EDIT_UNDO)) << "nothing to undo: the command's own prompt";
    EXPECT_EQ(down(edit), Frame()->MenuAction(ID_EDIT_REDO));
    EXPECT_EQ(Status(), QPromptOf(ID_EDIT_REDO));
    // The order of the 编辑 menu, with its separators left out. Adding or moving an item there means
    // changing this list and the one in the first test.
    for (unsigned id :
         {ID_TOOL_CLICK, ID_TOOL_BRUSH, ID_TOOL_RECTANGLE_FILL, ID_TOOL_REGION_FILL, ID_TOOL_SELECT,
          ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_SELECT_ALL,
          ID_STAMP_FLIP_HORIZONTAL, ID_STAMP_FLIP_VERTICAL, ID_STAMP_TURN_CLOCKWISE,
          ID_STAMP_TURN_COUNTERCLOCKWISE, ID_STAMP_RANDOM, ID_DROP_HELD}) {
        EXPECT_EQ(down(edit), Frame()->MenuAction(id));
        EXPECT_EQ(Status(), QPromptOf(id));
    }
    // From the last item, Down wraps round to the first.
    EXPECT_EQ(down(edit), Frame()->MenuAction(ID_DELETE_MODE));
    EXPECT_EQ(Status(), QPromptOf(ID_DELETE_MODE));
    QTest::keyClick(edit, Qt::Key_Escape);
}

// The keys land on a greyed item: it shows the highlight bar, as an enabled one does.
TEST_F(BarsTest, AGreyedActiveItemShowsTheHighlightBar) {
    QAction* greyed = Frame()->MenuAction(ID_DELETE_MODE);
    auto* menu = qobject_cast<QMenu*>(greyed->parent());
    const QColor highlight = menu->palette().color(QPalette::Active, QPalette::Highlight);
    auto barShown = [menu, greyed, highlight] {
        const QRect row = menu->actionGeometry(greyed);
        const QImage image = menu->grab().toImage();
        // Beside the text, inside the row: where the bar is, or the menu's own background.
        return image.pixelColor(row.left() + 4, row.center().y()) == highlight;
    };
    menu->popup(QPoint(400, 300));
    QApplication::processEvents();
    ASSERT_FALSE(greyed->isEnabled()) << "no tileset yet";
    // Clears whatever item is active, so the first look sees the bare background. This proves that
    // the sampled pixel does not have the highlight colour anyway, without which the second look
    // would prove nothing.
    menu->setActiveAction(nullptr);
    EXPECT_FALSE(barShown());
    menu->setActiveAction(greyed);
    EXPECT_TRUE(barShown());
    menu->hide();
}

TEST_F(BarsTest, AnUncheckedItemDrawsNoCheckBox) {
    // With a tileset the item is enabled, so its mark is not drawn greyed.
    GiveTileset();
    QAction* toggle = Frame()->MenuAction(ID_DELETE_MODE);
    auto* menu = qobject_cast<QMenu*>(toggle->parent());
    // The check column of the item, as the open pop-up draws it.
    auto checkColumn = [menu, toggle] {
        const QRect row = menu->actionGeometry(toggle);
        // A square at the left end of the row, as wide as the row is high: a row 22 pixels high
        // gives 22 x 22 pixels.
        return menu->grab().toImage().copy(QRect(row.topLeft(), QSize(row.height(), row.height())));
    };
    // The same column drawn for a plain item, one that cannot be checked.
    auto plainColumn = [toggle, &checkColumn] {
        // Changes the item itself instead of adding another, so text and position stay the same
        // and only the mark can differ. It must be made checkable again for the next round.
        toggle->setCheckable(false);
        const QImage plain = checkColumn();
        toggle->setCheckable(true);
        return plain;
    };

    for (int deleteMode : {0, 1}) {
        // Set before the pop-up opens, because opening it is what carries the flag over to the
        // item.
        g_deleteMode = deleteMode;
        menu->popup(QPoint(400, 300));
        QApplication::processEvents();
        ASSERT_EQ(menu->activeAction(), nullptr) << "no item may be highlighted";
        ASSERT_TRUE(toggle->isCheckable());
        ASSERT_EQ(toggle->isChecked(), deleteMode == 1);
        const QImage column = checkColumn();
        const QImage plain = plainColumn();
        if (deleteMode == 0) {
            EXPECT_TRUE(column == plain) << "an unchecked item draws no box";
        } else {
            // This case also proves that the compared square covers the place of the mark;
            // otherwise the unchecked case would pass whatever was drawn.
            EXPECT_FALSE(column == plain) << "a checked item shows its mark";
        }
        menu->hide();
    }
}

TEST_F(BarsTest, LockKeyPanesShowTheirTextOnlyWhileLit) {
    CStatusBar& bar = Frame()->StatusBar();
    // Offscreen there is no keyboard to read: every lock key reads as off.
    for (unsigned id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        EXPECT_EQ(bar.IndicatorText(id), QString()) << id;
    }
    bar.SetIndicatorLit(ID_INDICATOR_CAPS, true);
    bar.SetIndicatorLit(ID_INDICATOR_NUM, true);
    bar.SetIndicatorLit(ID_INDICATOR_SCRL, true);
    for (unsigned id : {ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        EXPECT_EQ(bar.IndicatorText(id), QTextOf(id)) << id;
    }
    // The idle update reads the real keys again and so overrides the panes lit by hand.
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_EQ(bar.IndicatorText(ID_INDICATOR_CAPS), QString());

    CStatusBar fresh;
    // The first indicator has its text and only the second is empty: one missing string is enough
    // to refuse the whole set.
    EXPECT_FALSE(fresh.SetIndicators({{ID_INDICATOR_CAPS, "CAP"}, {ID_INDICATOR_NUM, ""}}))
        << "a missing indicator string fails the status bar";
}

TEST_F(BarsTest, AcceleratorsRunOnlyEnabledCommands) {
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    // The document is modified from the start, so the tileset is the only thing Save still lacks.
    Doc()->SetModifiedFlag(true);

    QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(m_user.m_saveAsRequests.empty()) << "Save is disabled before a tileset";

    GiveTileset();
    QTest::keyClick(Frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_user.m_saveAsRequests.size(), 1u) << "Ctrl+S saves once it is enabled";

    // Keys of the table that nobody answers do nothing.
    for (auto [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_N, Qt::ControlModifier},
             {Qt::Key_Z, Qt::ControlModifier},
             {Qt::Key_Backspace, Qt::AltModifier},
             {Qt::Key_Insert, Qt::ShiftModifier}}) {
        QTest::keyClick(Frame(), key, modifiers);
    }
    // Looks for every trace a command could leave here: a question, a second save-as request or an
    // open dialog.
    EXPECT_TRUE(m_user.m_questions.empty());
    EXPECT_EQ(m_user.m_saveAsRequests.size(), 1u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ToolBarTest, AStripWithTooFewPicturesBuildsNoToolbar) {
    // The eight IDs include two separators, which take no picture, so six pictures are needed: 6 *
    // 16 = 96 pixels. This strip is 80 wide and holds five.
    QImage strip(5 * 16, 15, QImage::Format_RGB32);
    strip.fill(QColor(0xC0, 0xC0, 0xC0));
    const std::vector<unsigned> ids = {ID_OPEN_TILESET, ID_FILE_OPEN,   ID_FILE_SAVE,
                                       ID_SEPARATOR,    ID_DELETE_MODE, ID_EXPAND_MAP,
                                       ID_SEPARATOR,    ID_SHOW_COORDS};
    CToolBar missing;
    EXPECT_FALSE(missing.LoadToolBar(QImage(), 16, 15, ids));
    CToolBar shortStrip;
    EXPECT_FALSE(shortStrip.LoadToolBar(strip, 16, 15, ids));
    // A refused strip leaves the bar empty, without even the buttons whose pictures were there.
    EXPECT_TRUE(shortStrip.actions().isEmpty());
}
