/*
 * Checks which commands are enabled, checked or refused in each state of the program, and what the
 * mode toggles change. The fixture builds on CommandTest, where StartMap answers the open-tileset
 * dialogs and so brings the program into the state in which the map commands work. Modes and the
 * tile selection are globals, which the tests read and set directly.
 */
#include <vector>

#include "CommandTestSupport.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;

struct Rule {
    unsigned id;
    bool enabled;
};

class CommandRules : public CommandTest {
protected:
    // Prints the id with a failure, since all rules are checked by the same statement.
    void ExpectEnabled(const std::vector<Rule>& rules) {
        for (const Rule& rule : rules) EXPECT_EQ(IsEnabled(rule.id), rule.enabled) << rule.id;
    }
    // Lets the frame update a probe in place of a real menu item and reads back the mark it left:
    // 0 for unchecked, 1 for checked.
    int CheckOf(unsigned id) {
        CCmdUI probe(id);
        Frame()->UpdateCmdUI(probe);
        return probe.m_nCheck;
    }
};

TEST_F(CommandRules, BeforeATilesetOnlyTheCommandsThatNeedNoneAreEnabled) {
    ExpectEnabled({{ID_DELETE_MODE, false},
                   {ID_SHOW_COORDS, false},
                   {ID_FILE_SAVE, false},
                   {ID_FILE_SAVE_AS, false},
                   {ID_EXPAND_MAP, false},
                   {ID_OPEN_TILESET, true},
                   {ID_FILE_OPEN, true},
                   {ID_FILE_PRINT_SETUP, true},
                   {ID_APP_ABOUT, true},
                   {ID_APP_EXIT, true}});
    // Even a document changed by other means offers no Save before there is a tileset.
    Doc()->SetModifiedFlag(true);
    EXPECT_FALSE(IsEnabled(ID_FILE_SAVE));
}

TEST_F(CommandRules, AfterANewMapSaveWaitsForTheFirstEdit) {
    StartMap(10, 6);
    // Save As needs only a map, while Save also needs a change, and StartMap leaves the document
    // unmodified.
    ExpectEnabled({{ID_DELETE_MODE, true},
                   {ID_SHOW_COORDS, true},
                   {ID_FILE_SAVE, false},
                   {ID_FILE_SAVE_AS, true},
                   {ID_EXPAND_MAP, true}});
    Doc()->SetCell(2, 3, kEmptyCell);  // erasing counts as an edit
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVE));
}

TEST_F(CommandRules, TogglesFlipTheirModeAndCheckMark) {
    StartMap(10, 6);
    struct Toggle {
        unsigned id;
        // A reference, so that each check reads the global as it is after the command; a copy
        // would keep the value from before the first one.
        const int32_t& mode;
    };
    for (const Toggle& toggle :
         {Toggle{ID_DELETE_MODE, g_deleteMode}, Toggle{ID_SHOW_COORDS, g_showCoords}}) {
        EXPECT_EQ(CheckOf(toggle.id), 0) << toggle.id;
        EXPECT_TRUE(Command(toggle.id));
        EXPECT_EQ(toggle.mode, 1) << toggle.id;
        EXPECT_EQ(CheckOf(toggle.id), 1) << toggle.id;
        EXPECT_TRUE(Command(toggle.id));
        EXPECT_EQ(toggle.mode, 0) << toggle.id;
        EXPECT_EQ(CheckOf(toggle.id), 0) << toggle.id;
    }
    // The two modes are independent.
    Command(ID_SHOW_COORDS);
    // Each toggle ran twice in the loop, so both modes were back at 0 before this single command.
    EXPECT_EQ(CheckOf(ID_DELETE_MODE), 0);
    EXPECT_EQ(CheckOf(ID_SHOW_COORDS), 1);
}

TEST_F(CommandRules, NewMapEndsDeleteModeAndKeepsTheRest) {
    StartMap(10, 6);
    Command(ID_DELETE_MODE);
    Command(ID_SHOW_COORDS);
    // Values other than 0, so that a reset by the second StartMap would show. Column 3 and row 1
    // exist in the 10 x 2 tiles of the test tileset.
    g_tileHeld = 1;
    g_selTileCol = 3;
    g_selTileRow = 1;
    StartMap(12, 4);
    EXPECT_EQ(g_deleteMode, 0);
    EXPECT_EQ(g_showCoords, 1);
    EXPECT_EQ(g_tileHeld, 1);
    EXPECT_EQ(g_selTileCol, 3);
    EXPECT_EQ(g_selTileRow, 1);
}

TEST_F(CommandRules, DisabledCommandsDoNothingWhenRun) {
    // Keys that nobody answers, and the editor's commands before a tileset.
    for (unsigned id : {ID_FILE_NEW, ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}) {
        EXPECT_FALSE(IsEnabled(id)) << id;
        EXPECT_FALSE(Command(id)) << id;
    }
    EXPECT_FALSE(Command(ID_DELETE_MODE));
    EXPECT_FALSE(Command(ID_SHOW_COORDS));
    EXPECT_EQ(g_deleteMode, 0);
    EXPECT_EQ(g_showCoords, 0);
    // The expand dialog would be an unscripted dialog, a test failure.
    EXPECT_FALSE(Command(ID_EXPAND_MAP));
    // Seen() also records dialogs that have no script, so an empty list proves that none was
    // shown.
    EXPECT_TRUE(m_dialogs.Seen().empty());
    EXPECT_TRUE(m_user.m_saveAsRequests.empty());
    EXPECT_FALSE(Command(ID_FILE_SAVE_AS));
    EXPECT_TRUE(m_user.m_saveAsRequests.empty());
}

}  // namespace
