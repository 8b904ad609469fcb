/*
 * Checks undo and redo through the commands and their keys, along with the step names, the
 * modified flag and the view's size. Each test starts on a fresh 3 x 2 map, whose history is
 * empty. Edits made directly on the document are recorded as steps, which the commands then take
 * back or repeat. The modified flag follows the position in the history relative to the saved
 * state, so undo can clear it as well as set it.
 */
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>

#include <vector>

#include "CommandTestSupport.h"
#include "HistoryPrompt.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;

class History : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        StartMap(3, 2);
    }
    // An empty string stands for a command that has no step to name.
    std::string Prompt(unsigned id) const { return HistoryPrompt(id, *Doc()).value_or(""); }
};

TEST_F(History, UndoAndRedoOfAClickFollowTheSavedStateAndNameTheStep) {
    EXPECT_FALSE(IsEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(IsEnabled(ID_EDIT_REDO));
    Doc()->SetCell(1, 0, 4);
    EXPECT_TRUE(IsEnabled(ID_EDIT_UNDO));
    EXPECT_EQ(Prompt(ID_EDIT_UNDO), "撤销 绘制");
    EXPECT_EQ(Prompt(ID_EDIT_REDO), "");

    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Doc()->Cell(1, 0), kEmptyCell);
    EXPECT_FALSE(Doc()->IsModified()) << "back at the new map's state";
    EXPECT_FALSE(IsEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(IsEnabled(ID_EDIT_UNDO));
    EXPECT_EQ(Prompt(ID_EDIT_REDO), "重做 绘制");

    ASSERT_TRUE(Command(ID_EDIT_REDO));
    EXPECT_EQ(Doc()->Cell(1, 0), 4);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_FALSE(IsEnabled(ID_EDIT_REDO));

    // Writing the empty cell value is named as erasing, while writing a tile is named as drawing.
    Doc()->SetCell(1, 0, kEmptyCell);
    EXPECT_EQ(Prompt(ID_EDIT_UNDO), "撤销 擦除");
}

// Every key of the table that sends undo or redo takes its step, once the step exists.
TEST_F(History, TheUndoAndRedoKeysTakeTheirSteps) {
    // Qt delivers window shortcuts only to the active window, so the key presses below would do
    // nothing without this wait.
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool undo;
    } keys[] = {
        {Qt::Key_Z, Qt::ControlModifier, true},
        {Qt::Key_Backspace, Qt::AltModifier, true},
        {Qt::Key_Y, Qt::ControlModifier, false},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        // Emptying the cell first makes the write of 7 a real change in each round, even after a
        // redo row has left 7 there. Undo rows then expect empty and redo rows 7, so a key that
        // does nothing fails either way.
        Doc()->SetCell(0, 0, kEmptyCell);
        Doc()->SetCell(0, 0, 7);
        if (!k.undo) {
            // A redo key needs an undone step to repeat, so the write of 7 is taken back first.
            ASSERT_TRUE(Command(ID_EDIT_UNDO));
        }
        QTest::keyClick(Frame(), k.key, k.modifiers);
        EXPECT_EQ(Doc()->Cell(0, 0), k.undo ? kEmptyCell : 7);
    }
}

TEST_F(History, UndoingAnUpwardExpansionGivesBackTheSmallerMapAndItsView) {
    Doc()->SetCell(0, 0, 1);
    Doc()->SetCell(2, 1, 2);
    const std::vector<int32_t> before = Cells();
    // Going from 2 rows to 5 upward puts 3 rows on top, so the tile at (0, 0) moves to (0, 3). The
    // whole expansion is one step: a single undo restores both cells and size.
    m_dialogs.Confirm({{IDC_NEW_WIDTH, "4"}, {IDC_NEW_HEIGHT, "5"}}, IDC_EXPAND_UP);
    ASSERT_TRUE(Command(ID_EXPAND_MAP));
    const std::vector<int32_t> enlarged = Cells();
    EXPECT_EQ(Prompt(ID_EDIT_UNDO), "撤销 扩展地图");

    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(MapView()->Columns(), 3u);
    EXPECT_EQ(MapView()->Rows(), 2u);
    ASSERT_TRUE(Command(ID_EDIT_REDO));
    EXPECT_EQ(Cells(), enlarged);
    EXPECT_EQ(MapView()->Columns(), 4u);
    EXPECT_EQ(MapView()->Rows(), 5u);
    EXPECT_EQ(Doc()->Cell(0, 3), 1);
}

TEST_F(History, ANewMapStartsWithNothingToUndo) {
    // This edit gives the old map a step to undo, so the checks below show that the new map
    // dropped it. It also causes the save prompt answered next.
    Doc()->SetCell(0, 0, 1);
    m_user.m_answers.push_back(IUserDialogs::Answer::No);  // the save prompt
    StartMap(2, 2);
    EXPECT_FALSE(IsEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(IsEnabled(ID_EDIT_REDO));
}

// Saving keeps the earlier steps. The first undo returns to the saved state and clears the flag;
// the second goes back past it, so the map differs from its file and counts as modified again.
TEST_F(History, SavingMarksTheStateThatUndoComesBackTo) {
    Doc()->SetCell(0, 0, 1);
    m_user.m_saveAsAnswers.push_back(m_folder.filePath("h.map").toStdString());
    ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
    EXPECT_FALSE(Doc()->IsModified());
    Doc()->SetCell(1, 0, 2);
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_FALSE(Doc()->IsModified());
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVE));
}

}  // namespace
