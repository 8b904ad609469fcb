/*
 * Checks how the expand-map command changes a 10 x 6 map, and which sizes it turns down while
 * leaving the cells as they were. Each test starts from a saved map with a marker tile in two
 * opposite corners and a copy of its cells. Dialog answers are queued before the command is sent;
 * the tests then read the view's size, the document's cells and modified flag, and the recorded
 * messages. Where the flag is checked, a confirmed dialog leaves the map modified even if the size
 * is refused or the same, so repeated rounds clear it first.
 */
#include <vector>

#include "CommandTestSupport.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;
using Icon = IUserDialogs::Icon;

const std::string kShrinkRefused = TextOf(IDS_SHRINK_REFUSED);

class ExpandMap : public CommandTest {
protected:
    // A 10 x 6 map, saved, with a tile in its first and last cell.
    void SetUp() override {
        CommandTest::SetUp();
        StartMap(10, 6);
        Doc()->SetCell(0, 0, 3);
        Doc()->SetCell(9, 5, 8);
        // Placing the two tiles marks the map modified; without this reset the cancel test could
        // not tell that cancelling left the flag alone.
        Doc()->SetModifiedFlag(false);
        m_before = Cells();
    }
    // The answers must be queued first, because the dialog opens and closes while the command
    // runs. A failed ASSERT in here leaves only this helper, and the calling test goes on.
    void Expand(const char* width, const char* height, unsigned direction = 0) {
        m_dialogs.Confirm({{IDC_NEW_WIDTH, width}, {IDC_NEW_HEIGHT, height}}, direction);
        ASSERT_TRUE(Command(ID_EXPAND_MAP));
        ASSERT_TRUE(m_dialogs.AllRun());
    }
    void ExpectUnchanged() {
        EXPECT_EQ(MapView()->Columns(), 10u);
        EXPECT_EQ(MapView()->Rows(), 6u);
        EXPECT_EQ(Cells(), m_before);
    }

    std::vector<int32_t> m_before;
};

TEST_F(ExpandMap, DialogShowsTheCurrentSizeWithDownwardSelectedEveryTime) {
    // Expanding upward first gives the second dialog a direction it could wrongly remember. The
    // height goes from 6 to 8, so the first expand dialog shows 6 and the second shows 8.
    Expand("10", "8", IDC_EXPAND_UP);
    m_dialogs.Cancel();
    Command(ID_EXPAND_MAP);
    ASSERT_EQ(m_dialogs.Seen().size(), 3u);  // the new map's, then two expand dialogs
    for (size_t i : {1u, 2u}) {
        const auto& shown = m_dialogs.Seen()[i];
        EXPECT_EQ(shown.templateId, IDD_EXTMAPSETTING);
        EXPECT_EQ(shown.fields.at(IDC_NEW_WIDTH), "10");
        EXPECT_EQ(shown.fields.at(IDC_NEW_HEIGHT), i == 1 ? "6" : "8");
        EXPECT_FALSE(shown.radios.at(IDC_EXPAND_UP)) << "the direction is not remembered";
        EXPECT_TRUE(shown.radios.at(IDC_EXPAND_DOWN));
    }
}

TEST_F(ExpandMap, CancelChangesNothing) {
    m_dialogs.Cancel();
    Command(ID_EXPAND_MAP);
    ExpectUnchanged();
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(m_user.m_messages.empty());
}

TEST_F(ExpandMap, SameSizeChangesNoCellButCountsAsAnEdit) {
    Expand("10", "6");
    ExpectUnchanged();
    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVE));
}

TEST_F(ExpandMap, ShrinkingIsRefusedWhole) {
    struct Case {
        const char* width;
        const char* height;
    };
    // The last two cases shrink one side and grow the other: 12 x 5 must not even gain its two
    // columns.
    for (const Case& c : {Case{"9", "6"}, Case{"10", "5"}, Case{"9", "8"}, Case{"12", "5"}}) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        m_user.m_messages.clear();
        // A refused size sets the flag too, so it is cleared each round to make the check below
        // speak for this case alone.
        Doc()->SetModifiedFlag(false);
        Expand(c.width, c.height);
        ExpectUnchanged();
        ASSERT_EQ(m_user.m_messages.size(), 1u);
        EXPECT_EQ(m_user.m_messages[0].text, kShrinkRefused);
        EXPECT_EQ(m_user.m_messages[0].icon, Icon::Error);
        EXPECT_TRUE(Doc()->IsModified());
    }
}

// New columns always go on the right; new rows below with "下扩", above with "上扩".
TEST_F(ExpandMap, GrowsInTheChosenDirection) {
    struct Case {
        const char* width;
        const char* height;
        unsigned direction;
        uint32_t columns, rows;
        uint32_t firstRow;  // where the old row 0 is now
    };
    // For 13 x 9 upward, 9 - 6 = 3 rows go on top, so the tile from (0, 0) is expected at (0, 3)
    // and the one from (9, 5) at (9, 8).
    const std::vector<Case> cases = {
        {"10", "8", IDC_EXPAND_DOWN, 10, 8, 0}, {"10", "8", IDC_EXPAND_UP, 10, 8, 2},
        {"12", "6", IDC_EXPAND_DOWN, 12, 6, 0}, {"12", "6", IDC_EXPAND_UP, 12, 6, 0},
        {"13", "9", IDC_EXPAND_UP, 13, 9, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height +
                     (c.direction == IDC_EXPAND_UP ? " up" : " down"));
        // Back to the 10 x 6 map of the fixture.
        Doc()->SetModifiedFlag(false);
        // The flag is cleared beforehand because a modified map would bring up the save prompt
        // here, for which no answer is queued.
        StartMap(10, 6);
        Doc()->SetCell(0, 0, 3);
        Doc()->SetCell(9, 5, 8);
        Doc()->SetModifiedFlag(false);

        Expand(c.width, c.height, c.direction);
        EXPECT_TRUE(m_user.m_messages.empty());
        // These sizes bound the cell loop below, so a mismatch ends the test before a cell outside
        // the map is read.
        ASSERT_EQ(MapView()->Columns(), c.columns);
        ASSERT_EQ(MapView()->Rows(), c.rows);
        ASSERT_EQ(Doc()->Columns(), c.columns);
        EXPECT_EQ(MapView()->TileWidth(), 32u) << "the tile size stays";
        EXPECT_TRUE(Doc()->IsModified());
        for (uint32_t y = 0; y < c.rows; ++y) {
            for (uint32_t x = 0; x < c.columns; ++x) {
                int32_t expected = kEmptyCell;
                if (x == 0 && y == c.firstRow) expected = 3;
                if (x == 9 && y == c.firstRow + 5) expected = 8;
                EXPECT_EQ(Doc()->Cell(x, y), expected) << x << ", " << y;
            }
        }
    }
}

TEST_F(ExpandMap, SizeBeyondTheGridsLimitKeepsTheMapWhole) {
    // The product is 10,000,000,000 cells, which does not fit in 32 bits, so the limit has to be
    // checked on a wider count.
    Expand("100000", "100000");
    ExpectUnchanged();
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(m_user.m_messages[0].icon, Icon::Error);
    EXPECT_EQ(m_user.m_messages[0].text, MessageText::GridTooLarge(CTessaryDoc::kMaxGridCells));
    EXPECT_EQ(MapView()->Columns(), 10u);
}

// The dialog reads "-1" as 4294967295: more cells than a map may have, not a map of none.
TEST_F(ExpandMap, MinusOneIsRefusedAsTooManyCells) {
    const std::string tooManyCells = MessageText::GridTooLarge(CTessaryDoc::kMaxGridCells);
    // With "-1" on both sides a 32-bit product would wrap to 1, a map of one cell; the refusal
    // must still name too many cells, not shrinking.
    for (const auto& [width, height] : {std::pair{"-1", "6"}, {"10", "-1"}, {"-1", "-1"}}) {
        SCOPED_TRACE(std::string(width) + " x " + height);
        m_user.m_messages.clear();
        Doc()->SetModifiedFlag(false);
        Expand(width, height);
        ExpectUnchanged();
        ASSERT_EQ(m_user.m_messages.size(), 1u);
        EXPECT_EQ(m_user.m_messages[0].text, tooManyCells);
        EXPECT_EQ(m_user.m_messages[0].icon, Icon::Error);
        EXPECT_TRUE(Doc()->IsModified());
    }
}

}  // namespace
