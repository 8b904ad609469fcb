// 帮助 › 快捷键: opened from the real menu item, the list shows the accelerator tables and the
// gesture tables, row for row, in the interface's language.

#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "AcceleratorTable.h"
#include "AppTestSupport.h"
#include "CKeysDlg.h"
#include "CMainFrame.h"
#include "GestureTable.h"
#include "LanguageChoice.h"
#include "ProgramText.h"
#include "resource.h"

namespace {

// A copy of one list line, so the checks compare plain strings once the widget has been read. On a
// heading row, key holds the heading's text.
struct Row {
    bool heading;
    QString key;
    QString meaning;
};

// Reads the top-level items in the order shown. A heading is recognised by its first column
// spanning the row, not by its text, so an entry that gained that setting, or a heading that lost
// it, fails the walk.
std::vector<Row> RowsOf(const CKeysDlg& dialog) {
    std::vector<Row> rows;
    const QTreeWidget* list = dialog.List();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows.push_back({item->isFirstColumnSpanned(), item->text(0), item->text(1)});
    }
    return rows;
}

// Both columns must match exactly. Headings are passed over, so one with the same wording cannot
// stand in for an entry.
bool HasRow(const std::vector<Row>& rows, const QString& key, const QString& meaning) {
    for (const Row& row : rows) {
        if (!row.heading && row.key == key && row.meaning == meaning) return true;
    }
    return false;
}

// Walks the rows against the tables: a heading, then every entry of its table in order.
class RowWalk {
public:
    // handled: whether a command is carried out; a key of one that is not does nothing.
    RowWalk(std::vector<Row> rows, std::function<bool(unsigned)> handled)
        : m_rows(std::move(rows)), m_handled(std::move(handled)) {}

    // Consumes one row, as each entry check does, so calls on a walk must come in the order the
    // list shows.
    void Heading(const QString& text) {
        const Row row = Next();
        EXPECT_TRUE(row.heading) << row.key.toStdString();
        EXPECT_EQ(row.key, text);
    }

    void Keys(unsigned heading, const std::vector<Accelerator>& keys) {
        Heading(ProgramText::String(heading));
        for (const Accelerator& key : keys) {
            const Row row = Next();
            EXPECT_FALSE(row.heading);
            EXPECT_EQ(row.key.toStdString(), AcceleratorTable::Text(key));
            // The tooltip has to appear in the meaning and the text chosen below has to end it:
            // "保存 — 保存活动文档" holds the tooltip 保存 and ends with the prompt.
            EXPECT_TRUE(row.meaning.contains(ProgramText::Tooltip(key.command)))
                << row.meaning.toStdString();
            // An unhandled command keeps its row and changes only the ending, as in "新建 — 不起作用".
            const QString what = m_handled(key.command) ? ProgramText::Prompt(key.command)
                                                        : ProgramText::String(IDS_KEY_DOES_NOTHING);
            EXPECT_TRUE(row.meaning.endsWith(what)) << row.meaning.toStdString();
        }
    }

    void Gestures(const QString& heading, const std::vector<Gesture>& gestures) {
        Heading(heading);
        // One string resource holds the gesture names, one to a line, and TextIndex picks the
        // line.
        const QStringList names = ProgramText::String(IDS_GESTURE_NAMES).split('\n');
        for (const Gesture& gesture : gestures) {
            const Row row = Next();
            EXPECT_FALSE(row.heading);
            const QString modifiers =
                QString::fromStdString(AcceleratorTable::ModifierText(gesture.modifiers));
            // "Shift+" joined to the name "左键拖动" gives "Shift+左键拖动". For an index past the end
            // value() returns an empty string, so a missing name is a failed comparison and not an
            // out-of-range read.
            EXPECT_EQ(row.key, modifiers + names.value(GestureTable::TextIndex(gesture)));
            EXPECT_EQ(row.meaning, ProgramText::String(gesture.meaning));
        }
    }

    // Must come last: the earlier calls look only at the rows they expect, so surplus rows at the
    // end would otherwise pass.
    void End() { EXPECT_EQ(m_next, m_rows.size()) << "rows beyond the tables"; }

private:
    // Past the end it records a failure and hands back an empty entry, so the walk can go on
    // without reading outside the vector.
    Row Next() {
        if (m_next >= m_rows.size()) {
            ADD_FAILURE() << "fewer rows than the tables have";
            return {false, {}, {}};
        }
        return m_rows[m_next++];
    }

    std::vector<Row> m_rows;
    std::function<bool(unsigned)> m_handled;
    std::size_t m_next = 0;
};

// The order of these calls is the order the dialog must use: window keys, map pane keys, one group
// for each tool, then the other gestures.
void ExpectRowsOfTheTables(const CKeysDlg& dialog, const CMainFrame& frame) {
    RowWalk walk(RowsOf(dialog), [&frame](unsigned id) { return frame.HandlesCommand(id); });
    walk.Keys(IDS_KEYS_WINDOW, AcceleratorTable::Entries());
    walk.Keys(IDS_KEYS_MAP_PANE, AcceleratorTable::MapPaneEntries());
    for (const ToolGestures& tool : GestureTable::Tools()) {
        walk.Gestures(ProgramText::Tooltip(tool.toolCommand), tool.gestures);
    }
    walk.Gestures(ProgramText::String(IDS_GESTURES_OTHER), GestureTable::Others());
    walk.End();
}

class KeysDialogTest : public AppTest {
protected:
    // Opens the list from the Help menu as the user does, runs check on it while it is shown,
    // then closes it with its OK button.
    void OpenFromHelpMenu(const std::function<void(CKeysDlg*)>& check) {
        ModalDriver::Watchdog watchdog;
        bool shown = false;
        // Set up before the item is triggered, because by the time trigger() returns the dialog is
        // expected to have been shown, checked and closed.
        ModalDriver::WhenShown<CKeysDlg>([&](CKeysDlg* dialog) {
            shown = true;
            EXPECT_TRUE(dialog->isModal());
            check(dialog);
            auto* ok = qobject_cast<QPushButton*>(dialog->GetDlgItem(static_cast<int>(IDOK)));
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        QAction* item = ShownMenuItem(ID_HELP_KEYS);
        ASSERT_TRUE(item->isEnabled()) << "enabled even with no tileset";
        item->trigger();
        // Without this, a menu item that opened nothing would pass, since check would never have
        // run.
        EXPECT_TRUE(shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
};

class KeysDialogInEnglish : public KeysDialogTest {
protected:
    // The choice is stored in the constructor because gtest runs it before SetUp. The temporary
    // QSettings writes its value out when it is destroyed at the end of the statement.
    KeysDialogInEnglish() {
        QSettings(QSettings::NativeFormat, QSettings::UserScope,
                  QStringLiteral("应用程序向导生成的本地应用程序"),
                  QStringLiteral("Tessary2D地图编辑器"))
            .setValue(QStringLiteral("%1/%2").arg(LanguageChoice::kSection, LanguageChoice::kEntry),
                      QStringLiteral("en"));
    }
};

}  // namespace

TEST_F(KeysDialogTest, HelpMenuShowsEveryKeyAndGestureInTheTablesOrder) {
    OpenFromHelpMenu([this](CKeysDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "快捷键");
        ExpectRowsOfTheTables(*dialog, *Frame());
        const std::vector<Row> rows = RowsOf(*dialog);
        // The walk takes its expected texts from the same lookups the program has, so these
        // literal rows pin down the wording itself.
        EXPECT_TRUE(HasRow(rows, "Ctrl+S", "保存 — 保存活动文档"));
        EXPECT_TRUE(HasRow(rows, "Ctrl+N", "新建 — 不起作用")) << "the key reaches no command";
        EXPECT_TRUE(HasRow(rows, "Shift+Z", "逆时针旋转 — 把手中的地图元逆时针旋转 90 度"));
        EXPECT_TRUE(HasRow(rows, "Shift+左键拖动", "拖出矩形，松开时填充整个矩形"));
        EXPECT_TRUE(HasRow(rows, "Ctrl+滚轮", "放大或缩小指针下的窗格"));
        // Longer than the dialog: the list scrolls, and stays inside the dialog.
        const QTreeWidget* list = dialog->List();
        // A scroll bar's maximum rises above 0 only when the content does not fit the view.
        EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(dialog->rect().contains(list->geometry())) << "list beyond the dialog";
        EXPECT_EQ(list->columnCount(), 2);
        EXPECT_EQ(list->headerItem()->text(0), "按键或鼠标操作");
    });
}

TEST_F(KeysDialogInEnglish, TheListIsInEnglishWhenEnglishIsChosen) {
    OpenFromHelpMenu([this](CKeysDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Keys");
        ExpectRowsOfTheTables(*dialog, *Frame());
        const std::vector<Row> rows = RowsOf(*dialog);
        EXPECT_TRUE(HasRow(rows, "Ctrl+S", "Save — Save the active document"));
        EXPECT_TRUE(HasRow(rows, "Shift+Left drag", "Drag out a rectangle and fill it on release"));
        const QTreeWidget* list = dialog->List();
        EXPECT_EQ(list->headerItem()->text(1), "What it does");
        EXPECT_EQ(rows.front().key, "Anywhere in the window");
        // The English gestures are longer than the Chinese: none is cut off.
        const QFontMetrics metrics(list->font());
        // Widths are measured in the list's own font. Headings are skipped because they span both
        // columns and are not held to the width of the first.
        for (const Row& row : rows) {
            if (row.heading) continue;
            EXPECT_LE(metrics.horizontalAdvance(row.key), list->columnWidth(0))
                << row.key.toStdString();
        }
        EXPECT_LE(metrics.horizontalAdvance(list->headerItem()->text(0)), list->columnWidth(0));
    });
}
